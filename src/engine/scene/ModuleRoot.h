#pragma once

#include "engine/scene/SceneObject.h"

namespace Engine {

/// The object by which a running module shows in the scene: a root that outlasts scene loads. Main thread only.
namespace ModuleRoot {

constexpr const char* AssetManager = "[AssetManager]";
constexpr const char* GameObjectPool = "[GameObjectPool]";
constexpr const char* RequestQueue = "[RequestQueue]";
constexpr const char* TcpModule = "[TcpModule]";
constexpr const char* Tween = "[Tween]";

/// The one of that name, active or not. It is made if there is none.
Ref<SceneObject> Ensure(const std::string& name);

}  // namespace ModuleRoot

}  // namespace Engine
