#pragma once

#include "engine/base/Value.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Asset.h"

namespace Engine {

class Component;
class Transform;
struct Variable;

/// Drives one registered field or property of a component at or below the animator.
struct AnimationChannel {
    std::string Path = ".";  ///< From the animator's object.
    std::string ComponentType = "Transform";
    std::string Property;
    std::vector<AnimationCurve> Curves;  ///< One for a float, two or three for a vector, four for a colour.
};

/// A call by name on the components of the animator's object.
struct AnimationEvent {
    float Time = 0;
    std::string Function;
    Value Parameter;
    std::shared_ptr<Asset> ObjectParameter;  ///< When set, it is passed in place of `Parameter`.
};

/// Curves and events over time, in seconds.
class AnimationClip final : public Asset {
public:
    float Length = 1;
    bool Loop = false;
    std::vector<AnimationChannel> Channels;

    /// In order of time.
    const std::vector<AnimationEvent>& Events() const { return _events; }
    void SetEvents(std::vector<AnimationEvent> events);

private:
    std::vector<AnimationEvent> _events;
};

/// A channel together with what it drives in one hierarchy.
class ChannelBinding {
public:
    /// A channel that leads nowhere, or whose curves do not fit its property, is an `ArgumentError`.
    ChannelBinding(const AnimationChannel& channel, Transform& root);

    /// Does nothing once the component is gone.
    void Apply(float time) const;

private:
    Value Sample(float time) const;

    std::vector<AnimationCurve> _curves;
    Ref<Component> _component;
    const Variable* _variable = nullptr;
};

}  // namespace Engine
