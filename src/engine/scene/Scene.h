#pragma once

#include "engine/base/Files.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class Template;

/// The objects that exist: those of the loaded scene, and those kept across scenes. Main thread only, unless noted.
namespace Scene {

/// Replaces the loaded scene by the objects of a scene file. A faulty file is a `DataError` and changes nothing.
void Load(Template& scene);

/// The same from a file outside any package. Paths in it are relative to its folder.
void LoadFile(const Path& file);

/// All objects without a parent, active or not, oldest first.
std::vector<Ref<SceneObject>> Roots();

/// All objects that are active in their hierarchy, depth first.
std::vector<Ref<SceneObject>> ActiveObjects();

/// The first active object of that name, at any depth; "Canvas/Panel" asks for a child of one. Null on a miss.
Ref<SceneObject> Find(std::string_view path);
Ref<SceneObject> FindWithTag(std::string_view tag);

/// A message from native code: at the start of the next frame, `method` is called with `text` on the active object of
/// that name (see `SceneObject::SendMessage`). One that finds no receiver is logged. Any thread.
void PostMessage(std::string objectName, std::string method, std::string text);

/// Delivers those messages. The frame calls it.
void DeliverMessages();

}  // namespace Scene

}  // namespace Engine
