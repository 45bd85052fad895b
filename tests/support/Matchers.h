/*
 * Makes failed checks print vectors and colours as readable values, and compares them within a
 * tolerance.
 */
#pragma once

#include <gmock/gmock.h>

#include "engine/math/Color.h"

namespace glm {

// gtest finds this by argument-dependent lookup, so it has to stand in the vector's own namespace.
template <int N, class T>
void PrintTo(const vec<N, T>& v, std::ostream* out) {
    *out << fmt::format("({})", fmt::join(&v.x, &v.x + N, ", "));
}

}  // namespace glm

namespace Engine {

inline void PrintTo(const Color& color, std::ostream* out) {
    *out << color.ToString();
}

}  // namespace Engine

namespace Support {

/// A vector no further than `tolerance` from `expected`.
template <int N>
auto IsNear(glm::vec<N, float> expected, float tolerance = 1e-4f) {
    using Vector = glm::vec<N, float>;
    // Measures one straight distance, not each axis: 0.00008 off on two axes is 0.000113 in all
    // and fails at 1e-4.
    return testing::ResultOf(
        "distance from " + testing::PrintToString(expected),
        [=](const Vector& actual) { return glm::length(actual - expected); }, testing::Le(tolerance));
}

inline auto IsNear(Engine::Color expected, float tolerance = 0.02f) {
    return testing::Property(&Engine::Color::ToVector, IsNear(expected.ToVector(), tolerance));
}

}  // namespace Support
