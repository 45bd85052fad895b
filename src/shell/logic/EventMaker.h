#pragma once

#include "engine/anim/Timeline.h"

/// A named moment of a timeline. What the name and the parameter mean is up to whoever watches the director.
class EventMaker final : public Engine::Marker {
public:
    std::string EventName;
    std::string EventParam;
};
