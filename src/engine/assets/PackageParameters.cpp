#include "engine/assets/PackageParameters.h"

#include "engine/reflect/Reflect.h"

namespace Engine {
namespace {

const std::initializer_list<const char*> modeNames{"EditorSimulate", "Offline", "Host", "Web", "Custom"};

}  // namespace

std::string ToString(PlayMode mode) {
    const auto index = static_cast<size_t>(mode);
    return index < modeNames.size() ? std::data(modeNames)[index] : std::to_string(static_cast<int>(mode));
}

ENGINE_REFLECT(PlayMode) {
    type.EnumeratorsInOrder(modeNames);
}

}  // namespace Engine
