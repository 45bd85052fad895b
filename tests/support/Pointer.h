#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/SceneObject.h"

/// The mouse, as the window reports it. Each call steps the frames that its events take.
namespace Support {

void MovePointer(Engine::Vector2 position);
void PressPointer(Engine::Vector2 position);
void ReleasePointer();

void Click(Engine::Vector2 position);
void Click(const Engine::SceneObject& element);

/// Presses, moves there in four steps, and releases.
void Drag(Engine::Vector2 from, Engine::Vector2 to);

}  // namespace Support
