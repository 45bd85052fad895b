#pragma once

#include <vector>

#include "engine/math/Color.h"

namespace Engine {

/// A colour over a time from 0 to 1. Colour and opacity have keys of their own, each in order of time, and blend
/// straight from key to key. Without keys it is opaque white.
struct Gradient {
    struct ColorKey {
        float Time = 0;
        Color Value;  ///< Its opacity is not used.
    };
    struct AlphaKey {
        float Time = 0;
        float Value = 1;
    };

    std::vector<ColorKey> ColorKeys;
    std::vector<AlphaKey> AlphaKeys;

    Color Evaluate(float time) const;
};

}  // namespace Engine
