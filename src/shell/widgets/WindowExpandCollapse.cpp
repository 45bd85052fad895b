/*
 * Turns a progress from 0 to 1 into the corners of a deformable image. AnimateTo replaces the
 * running routine with one that moves `_t` along the curve each frame, and ApplyState hands the
 * eased value to SetDeformCorners, which places the bottom and top edges with EdgeAt. Awake must
 * find the image and record the resting position before ResetState, which uses both.
 */
#include "shell/widgets/WindowExpandCollapse.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

namespace {

// Compared with the progress after easing: with `smoothDeform` on, 0.9 becomes 0.972, which
// already shows the plain rectangle.
constexpr float FullRectangleFrom = 0.95f;

}  // namespace

void WindowExpandCollapse::Awake() {
    if (!deformableRawImage) deformableRawImage = Owner().GetComponentInChildren<DeformableRawImage>(Inactive::Include);
    if (!deformableRawImage) {
        Log::Warning(
            "[WindowExpandCollapse] 未找到 DeformableRawImage，变形不会生效。"
            "请把窗口上的 Raw Image 组件换成 Deformable Raw Image（或挂到子物体上）。");
    }
    _rectTransform = GetComponent<RectTransform>();
    if (_rectTransform) _anchoredPosExpanded = _rectTransform->AnchoredPosition();
    ResetState(startExpanded);
}

void WindowExpandCollapse::ResetState(bool expanded) {
    _isExpanded = expanded;
    _t = expanded ? 1 : 0;
    RestorePosition();
    SetDeformCorners(_t);
}

void WindowExpandCollapse::AnimateTo(bool expand, Callback onComplete) {
    if (_isExpanded != expand || _isAnimating) {
        StopAllRoutines();
        StartRoutine(AnimateCoroutine(expand, std::move(onComplete)));
    } else if (onComplete) {
        onComplete();
    }
}

Routine WindowExpandCollapse::AnimateCoroutine(bool expand, Callback onComplete) {
    _isAnimating = true;
    // Starting from the `_t` reached so far keeps a takeover from jumping, though it still takes
    // the full duration.
    const float start = _t, end = expand ? 1 : 0;
    // A duration of 0 skips the loop and so the division by it, and the end state is applied
    // directly.
    for (float elapsed = 0; elapsed < duration;) {
        elapsed += Time::DeltaTime();
        _t = Lerp(start, end, curve.Evaluate(Clamp01(elapsed / duration)));
        ApplyState(_t);
        co_await NextFrame();
    }
    _t = end;
    _isExpanded = expand;
    ApplyState(end);
    // Cleared before the callback, which therefore finds the window at rest in its new state.
    _isAnimating = false;
    if (onComplete) onComplete();
}

void WindowExpandCollapse::ApplyState(float t) {
    RestorePosition();
    SetDeformCorners(GetDeformT(useDeformProgressForDebug ? deformProgress : t));
}

void WindowExpandCollapse::RestorePosition() {
    if (_rectTransform) _rectTransform->SetAnchoredPosition(_anchoredPosExpanded);
}

std::pair<Vector2, Vector2> WindowExpandCollapse::EdgeAt(float restingY, float share) const {
    const Vector2 middle = Lerp(absorbPointNormalized, Vector2(0.5f, restingY), share);
    // At share 0 with a minimum of 0.05, the edge still reaches 0.025 to either side of the absorb
    // point.
    const Vector2 half(std::max(Clamp01(share), shrinkProgressMin) / 2, 0);
    return {middle - half, middle + half};
}

void WindowExpandCollapse::SetDeformCorners(float t) {
    if (!deformableRawImage) return;
    DeformableRawImage& image = *deformableRawImage;
    const bool isDeformed = t < FullRectangleFrom;
    const bool toLeft = absorbPointNormalized.x < 0.5f, toBottom = absorbPointNormalized.y < 0.5f;

    image.CurveLeftEdge = image.CurveRightEdge = isDeformed;
    image.AbsorbPointAtBottom = isDeformed && toBottom;
    image.DeformProgress = isDeformed ? t : 1;
    if (!isDeformed) return image.ResetToRect();

    image.NearEdgeIsLeft = toLeft;
    image.ReverseSCurve = toLeft == toBottom;
    image.NearEdgeCurveScale = nearEdgeCurveScale;

    // The edge nearer to the point reaches it first.
    const float leading = t * t * t, trailing = std::cbrt(t);
    // At t = 0.5, leading is 0.125 and trailing about 0.794. With the point at (0.5, 0), the
    // bottom edge is an eighth of its full width while the top edge is still at height 0.794.
    const auto [bottomLeft, bottomRight] = EdgeAt(0, toBottom ? leading : trailing);
    const auto [topLeft, topRight] = EdgeAt(1, toBottom ? trailing : leading);
    // The corners go round the rectangle, so the top right one comes before the top left.
    image.SetCorners(bottomLeft, bottomRight, topRight, topLeft);
}

ENGINE_REFLECT(WindowExpandCollapse) {
    using Self = WindowExpandCollapse;
    type.Base<Component>()
        .Field("absorbPointNormalized", &Self::absorbPointNormalized)
        .Field("shrinkProgressMin", &Self::shrinkProgressMin)
        .Field("nearEdgeCurveScale", &Self::nearEdgeCurveScale)
        .Field("duration", &Self::duration)
        .Field("curve", &Self::curve)
        .Field("smoothDeform", &Self::smoothDeform)
        .Field("deformableRawImage", &Self::deformableRawImage)
        .Field("startExpanded", &Self::startExpanded)
        .Field("deformProgress", &Self::deformProgress)
        .Field("useDeformProgressForDebug", &Self::useDeformProgressForDebug);
}
