#include "engine/math/Random.h"

#include <glm/gtc/noise.hpp>
#include <random>

namespace Engine {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device()()};
    return generator;
}

}  // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

float Random::Fraction() {
    return std::uniform_real_distribution<float>()(Generator());
}

float Random::Range(float min, float max) {
    return Lerp(min, max, Fraction());
}

int Random::Range(int min, int max) {
    return max > min ? std::uniform_int_distribution(min, max - 1)(Generator()) : min;
}

Vector3 Random::InsideUnitSphere() {
    while (true) {
        const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(point, point) <= 1) return point;
    }
}

float PerlinNoise(float x, float y) {
    return 0.5f + 0.5f * glm::perlin(Vector2(x, y));
}

}  // namespace Engine
