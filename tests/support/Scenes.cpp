/*
 * Steps the engine's frames by hand, and builds objects from template text.
 */
#include "support/Scenes.h"

#include <thread>

#include "engine/scene/Frame.h"
#include "engine/scene/Template.h"

using namespace Engine;
using namespace std::chrono;

namespace Support {

void StepFrames(int count, double secondsEach) {
    for (int i = 0; i < count; ++i) {
        Frame::Step(secondsEach);
    }
}

bool StepUntil(const std::function<bool()>& done, double secondsEach) {
    // Real time, whatever `secondsEach` says. It is checked between frames, so a step that hangs
    // is not cut short.
    const auto deadline = steady_clock::now() + minutes(1);
    // Asked before the first step: a condition that holds already costs no frame.
    while (!done()) {
        if (steady_clock::now() > deadline) return false;
        Frame::Step(secondsEach);
        std::this_thread::sleep_for(milliseconds(1));
    }
    return true;
}

Ref<SceneObject> Instantiate(std::string_view json, Ref<Transform> parent) {
    return Template(ParseJson(json), Resources::Source().shared_from_this(), "test.json").Instantiate(parent);
}

}  // namespace Support
