// A scene or template file, made into objects and destroyed again.

#include "engine/scene/Scene.h"
#include "Fuzz.h"
#include "engine/scene/AssetSource.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Template.h"

using namespace Engine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Template scene(ParseJson(Fuzz::Text(data, size)), Resources::Source().shared_from_this(), "fuzz.json");
        scene.Instantiate();
    } catch (const Error&) {
    }
    // This runs after a failure too, so that objects made before the exception do not stay for the
    // next input.
    for (const auto& root : Scene::Roots()) {
        Destroy(root);
    }
    // The frame comes last, when Destroy has been called for the roots.
    Frame::Step(1.0 / 60);
    return 0;
}
