#pragma once

#include "engine/gfx/Camera.h"
#include "engine/gfx/Renderer.h"

/// The least that a test of pixels needs in its scene.
namespace Support {

constexpr Engine::Color Red{1, 0, 0}, Green{0, 1, 0}, Blue{0, 0, 1};

/// Sees from -2 to 2 on both axes. On a screen of 128 x 128, a unit is 32 pixels and the origin is at (64, 64).
Engine::Ref<Engine::Camera> AddCamera();

/// A unit square with a material of its own, of that shipped shader.
Engine::Ref<Engine::MeshRenderer> AddQuad(Engine::Vector3 position, Engine::Color color,
                                          const std::string& shader = "Unlit");

}  // namespace Support
