#pragma once

#include "engine/scene/Component.h"

namespace Engine {

/// Stands in for the framework's animation player, so that templates which list one can be loaded. It plays nothing.
class KestoAnimation final : public Component {};

}  // namespace Engine
