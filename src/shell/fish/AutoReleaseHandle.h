#pragma once

#include "engine/assets/AssetHandle.h"
#include "engine/scene/Component.h"

namespace Fish {

/// Releases a load, for all who hold it, when its object is destroyed.
class AutoReleaseHandle final : public Engine::Component {
public:
    Engine::AssetHandle Handle;

private:
    void OnDestroy() override;
};

}  // namespace Fish
