/*
 * Reports mouse events to the engine and steps a frame after each, so that a press and its release
 * fall in different frames.
 */
#include "support/Pointer.h"

#include "engine/scene/Input.h"
#include "engine/ui/Canvas.h"
#include "support/Scenes.h"

namespace Support {

using namespace Engine;

void MovePointer(Vector2 position) {
    Input::ReportMouseMove(position);
    StepFrames();
}

void PressPointer(Vector2 position) {
    MovePointer(position);
    Input::ReportKey(KeyCode::MouseLeft, true);
    StepFrames();
}

void ReleasePointer() {
    Input::ReportKey(KeyCode::MouseLeft, false);
    StepFrames();
}

void Click(Vector2 position) {
    PressPointer(position);
    ReleasePointer();
}

void Click(const SceneObject& element) {
    Click(ScreenCentreOf(element));
}

void Drag(Vector2 from, Vector2 to) {
    PressPointer(from);
    // Ends on 1, so the release happens at `to` itself: from 0 to 100, the stops are 25, 50, 75
    // and 100.
    for (const float share : {0.25f, 0.5f, 0.75f, 1.0f}) {
        MovePointer(Lerp(from, to, share));
    }
    ReleasePointer();
}

}  // namespace Support
