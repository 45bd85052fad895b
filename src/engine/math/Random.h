#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace Engine {

/// Random numbers for looks, never for secrets. Main thread only.
namespace Random {

/// Makes the numbers that follow the same on every run.
void Seed(uint32_t seed);

/// From 0 to 1.
float Fraction();

/// Between the two bounds, in either order.
float Range(float min, float max);

/// From `min` up to, and without, `max`; `min` when there is no such number.
int Range(int min, int max);

Vector3 InsideUnitSphere();

}  // namespace Random

/// Smooth gradient noise, from about 0 to 1.
float PerlinNoise(float x, float y);

}  // namespace Engine
