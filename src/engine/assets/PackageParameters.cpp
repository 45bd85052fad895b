/*
 * Gives play modes their names, for messages and for reflection, and logs the first use of a
 * fallback address.
 */
#include "engine/assets/PackageParameters.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"

namespace Engine {
namespace {

// In the order of `PlayMode`, whose values serve as indexes here.
const std::initializer_list<const char*> modeNames{"EditorSimulate", "Offline", "Host", "Web", "Custom"};

}  // namespace

std::string ToString(PlayMode mode) {
    // A value without a name is given as its number; -1 becomes a huge index and so ends up as
    // "-1".
    const auto index = static_cast<size_t>(mode);
    return index < modeNames.size() ? std::data(modeNames)[index] : std::to_string(static_cast<int>(mode));
}

void WarnOfFallback(const std::string& failedUrl, const std::string& error, const std::string& fallbackUrl) {
    static std::once_flag warned;
    std::call_once(warned, [&] {
        Log::Warning(fmt::format("Content: {} failed ({}), so the fallback root is tried, as in {}",
                                 failedUrl.substr(0, failedUrl.find('?')), error, fallbackUrl));
    });
}

ENGINE_REFLECT(PlayMode) {
    type.EnumeratorsInOrder(modeNames);
}

}  // namespace Engine
