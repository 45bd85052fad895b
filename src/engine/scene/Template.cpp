/*
 * Turns JSON assets into live objects: the importer parses the text once, and each instantiation
 * builds a whole copy before activating it.
 */
#include "engine/scene/Template.h"

#include "engine/scene/SceneBuilder.h"

namespace Engine {
namespace {

const AssetImporter TemplateImporter(typeid(Template), [](AssetFile file) {
    return std::make_shared<Template>(ParseJson(AsText(file.Content), file.Origin), file.Source, file.Origin);
});

}  // namespace

Ref<SceneObject> Template::Instantiate(Ref<Transform> parent) {
    SceneBuilder builder(*this);
    const auto copy = builder.BuildObject(parent);
    builder.Activate();
    return copy;
}

}  // namespace Engine
