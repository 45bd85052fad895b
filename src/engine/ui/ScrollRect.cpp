/*
 * Turns drags and wheel notches into offsets of the content, all of which pass through MoveContent
 * and its limits. A drag stores a grip, and while there is one LateUpdate measures the content's
 * speed; once the grip is gone, LateUpdate moves the content on with that speed and lets it fade.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

constexpr float UnitsPerNotch = 48;
constexpr float SpeedLeftAfterASecond = 0.05f;
constexpr float RestingSpeed = 2;
constexpr float SecondsOfSpeedAveraged = 0.1f;

}  // namespace

void ScrollRect::OnBeginDrag(const PointerEventData& eventData) {
    // Measured from the press and not from where the drag was recognised, so the first OnDrag
    // makes up for the threshold distance. If this fails, `_grip` stays empty and OnDrag does
    // nothing.
    const auto point = ScreenPointToLocalPoint(GetTransform(), eventData.PressPosition, eventData.PressCamera);
    if (!Content || !point) return;
    _lastPosition = Content->AnchoredPosition();
    _grip = *point - _lastPosition;
    _velocity = {};
}

void ScrollRect::OnDrag(const PointerEventData& eventData) {
    const auto point = ScreenPointToLocalPoint(GetTransform(), eventData.Position, eventData.PressCamera);
    if (Content && _grip && point) MoveContent(*point - *_grip - Content->AnchoredPosition());
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    _grip.reset();
}

void ScrollRect::OnScroll(const PointerEventData& eventData) {
    _velocity = {};
    // With Vertical set, one positive notch moves the content 48 units down; otherwise it goes to
    // the right.
    if (Content) MoveContent((Vertical ? Vector2(0, -1) : Vector2(1, 0)) * eventData.ScrollNotches * UnitsPerNotch);
}

void ScrollRect::OnDisable() {
    _grip.reset();
    _velocity = {};
}

void ScrollRect::LateUpdate() {
    const float seconds = Time::UnscaledDeltaTime();
    if (!Content || seconds <= 0) return;

    if (_grip) {
        const Vector2 moved = Content->AnchoredPosition() - std::exchange(_lastPosition, Content->AnchoredPosition());
        // A running average: a frame of 0.02 seconds gives the newest speed a weight of 0.2.
        _velocity = Lerp(_velocity, moved / seconds, seconds / SecondsOfSpeedAveraged);
    } else {
        // The power makes the fading independent of the frame rate: two frames of half a second
        // leave about 0.224 each, together 0.05.
        _velocity *= Inertia && glm::length(_velocity) > RestingSpeed ? std::pow(SpeedLeftAfterASecond, seconds) : 0;
        MoveContent(_velocity * seconds);
    }
}

void ScrollRect::MoveContent(Vector2 offset) {
    const Rect view = Graphic::RectOf(*this).LocalRect();
    const Vector2 position = Content->LocalPosition(), scale = Content->LocalScale();
    // The offsets at which the content's edges meet those of the view. For a view from 0 to 100
    // and content from -50 to 150 they are 50 and -50. Content from 0 to 80 gives 0 and 20, so
    // `least` exceeds `most` and that axis stays put.
    const Vector2 most = view.Min() - (position + Content->LocalRect().Min() * scale);
    const Vector2 least = view.Max() - (position + Content->LocalRect().Max() * scale);

    for (int axis = 0; axis < 2; ++axis) {
        const bool scrolls = (axis == 0 ? Horizontal : Vertical) && least[axis] <= most[axis];
        offset[axis] = scrolls ? std::clamp(offset[axis], least[axis], most[axis]) : 0;
    }
    // Rounding alone must not move it, or the canvas would be merged again in every frame.
    if (glm::length(offset) > 1e-3f) Content->SetAnchoredPosition(Content->AnchoredPosition() + offset);
}

ENGINE_REFLECT(ScrollRect) {
    type.Base<Component>()
        .Field("content", &ScrollRect::Content)
        .Field("horizontal", &ScrollRect::Horizontal)
        .Field("vertical", &ScrollRect::Vertical)
        .Field("inertia", &ScrollRect::Inertia);
}

}  // namespace Engine
