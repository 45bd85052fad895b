#include "engine/anim/AnimationClip.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/ComponentSearch.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

const Variable* FindVariable(const Type& type, const std::string& name) {
    const Variable* field = type.FindField(name, BindingFlags::Any);
    return field ? field : type.FindProperty(name, BindingFlags::Any);
}

}  // namespace

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    _events = std::move(events);
    std::ranges::stable_sort(_events, {}, &AnimationEvent::Time);
}

ChannelBinding::ChannelBinding(const AnimationChannel& channel, Transform& root) : _curves(channel.Curves) {
    const auto transform = root.Find(channel.Path);
    if (transform) _component = FindComponentByTypeName(transform->Owner(), channel.ComponentType);
    if (_component) _variable = FindVariable(*FindType(channel.ComponentType), channel.Property);
    if (!_variable || !_variable->Setter || _variable->ValueType != Sample(0).TypeId()) {
        throw ArgumentError(fmt::format("Cannot animate \"{}\": at \"{}\" there is no {}.{} that takes {} curves",
                                        root.Owner().Name(), channel.Path, channel.ComponentType, channel.Property,
                                        _curves.size()));
    }
}

void ChannelBinding::Apply(float time) const {
    if (_component) _variable->Set(_component, Sample(time));
}

Value ChannelBinding::Sample(float time) const {
    const auto at = [&](int index) { return _curves[index].Evaluate(time); };
    switch (_curves.size()) {
        case 1: return at(0);
        case 2: return Vector2(at(0), at(1));
        case 3: return Vector3(at(0), at(1), at(2));
        case 4: return Color(at(0), at(1), at(2), at(3));
        default: return {};
    }
}

ENGINE_REFLECT(AnimationChannel) {
    type.Field("path", &AnimationChannel::Path)
        .Field("component", &AnimationChannel::ComponentType)
        .Field("property", &AnimationChannel::Property)
        .Field("curves", &AnimationChannel::Curves);
}

ENGINE_REFLECT(AnimationEvent) {
    type.Field("time", &AnimationEvent::Time)
        .Field("function", &AnimationEvent::Function)
        .Field("parameter", &AnimationEvent::Parameter)
        .Field("object", &AnimationEvent::ObjectParameter);
}

ENGINE_REFLECT(AnimationClip) {
    type.Base<Asset>()
        .Field("length", &AnimationClip::Length)
        .Field("loop", &AnimationClip::Loop)
        .Field("channels", &AnimationClip::Channels)
        .Property("events", &AnimationClip::Events, &AnimationClip::SetEvents);
}

}  // namespace Engine
