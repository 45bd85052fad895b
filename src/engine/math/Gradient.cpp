#include "engine/math/Gradient.h"

namespace Engine {
namespace {

template <class Key, class T>
T Blend(const std::vector<Key>& keys, float time, T fallback) {
    if (keys.empty()) return fallback;
    const auto to = std::ranges::find_if(keys, [&](const Key& key) { return key.Time > time; });
    if (to == keys.begin()) return to->Value;
    const Key& from = to[-1];
    return to == keys.end() ? from.Value : Lerp(from.Value, to->Value, InverseLerp(from.Time, to->Time, time));
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    return Blend(ColorKeys, time, Color::White()).WithAlpha(Blend(AlphaKeys, time, 1.0f));
}

}  // namespace Engine
