#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// The place of a timeline on its object.
class PlayableDirector final : public Component {};

}  // namespace Engine
