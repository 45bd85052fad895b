#pragma once

#include "engine/base/Delegate.h"
#include "engine/math/AnimationCurve.h"
#include "shell/widgets/DeformableRawImage.h"

/// Sucks a window into a point, and lets it out again, by moving the corners of its `DeformableRawImage`.
/// The window's rectangle stays as it is.
class WindowExpandCollapse final : public Engine::Component {
public:
    using Callback = Engine::Delegate<void()>;

    Engine::Vector2 absorbPointNormalized{0.5f, 0};  ///< As shares of the rectangle.
    float shrinkProgressMin = 0.05f;                 ///< The share of its width that the window keeps.
    float nearEdgeCurveScale = 0.5f;
    float duration = 0.35f;  ///< Seconds of game time.
    Engine::AnimationCurve curve = Engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    bool smoothDeform = true;
    Engine::Ref<DeformableRawImage> deformableRawImage;  ///< The first at or below its object, unless set.
    bool startExpanded = true;
    float deformProgress = 1;  ///< Shown in place of the animation while `useDeformProgressForDebug` is on.
    bool useDeformProgressForDebug = false;

    /// Changes when an animation ends.
    bool IsExpanded() const { return _isExpanded; }
    bool IsAnimating() const { return _isAnimating; }
    float Duration() const { return duration; }

    /// Each takes over from a running animation, whose callback is then never called. A window that is already at rest
    /// in that state calls back at once.
    void Expand(Callback onComplete = nullptr) { AnimateTo(true, std::move(onComplete)); }
    void Collapse(Callback onComplete = nullptr) { AnimateTo(false, std::move(onComplete)); }
    void Toggle(Callback onComplete = nullptr) { AnimateTo(!_isExpanded, std::move(onComplete)); }

    /// Jumps to that state.
    void ResetState(bool expanded);

    /// Shapes the image for a progress from 0, collapsed, to 1.
    void SetDeformCorners(float t);

private:
    void Awake() override;

    void AnimateTo(bool expand, Callback onComplete);
    Engine::Routine AnimateCoroutine(bool expand, Callback onComplete);
    void ApplyState(float t);
    float GetDeformT(float t) const { return smoothDeform ? t * t * (3 - 2 * t) : t; }
    void RestorePosition();
    /// The ends of the edge whose place is `restingY`, when it has come that share of the way from the absorb point.
    std::pair<Engine::Vector2, Engine::Vector2> EdgeAt(float restingY, float share) const;

    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Vector2 _anchoredPosExpanded;
    bool _isExpanded = false;
    float _t = 0;
    bool _isAnimating = false;
};
