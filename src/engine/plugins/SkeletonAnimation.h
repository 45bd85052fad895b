#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Stands in for the 2D skeletal runtime's component: it keeps what it is asked to play, and moves no bones.
class SkeletonAnimation final : public Component {
public:
    std::string AnimationName;
    bool Loop = false;
    float TimeScale = 1;
};

}  // namespace Engine
