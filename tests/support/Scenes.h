#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/Transform.h"

namespace Support {

constexpr double FrameSeconds = 1.0 / 60;

void StepFrames(int count = 1, double secondsEach = FrameSeconds);

/// Steps frames, with a short real pause after each for other threads, until `done` holds. False after a minute.
[[nodiscard]] bool StepUntil(const std::function<bool()>& done, double secondsEach = FrameSeconds);

/// Makes the object that a template's text describes. Paths in it lead into the resources.
Engine::Ref<Engine::SceneObject> Instantiate(std::string_view json, Engine::Ref<Engine::Transform> parent = nullptr);

/// A component on an object of its own.
template <class T>
Engine::Ref<T> Spawn(std::string name = "Test") {
    return Engine::SceneObject::Create(std::move(name))->AddComponent<T>();
}

}  // namespace Support
