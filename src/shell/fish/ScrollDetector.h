#pragma once

#include "engine/base/Delegate.h"
#include "engine/ui/PointerEvents.h"

namespace Fish {

/// Tells the game logic when a drag on its object, a scroll view as a rule, begins and ends.
class ScrollDetector final : public Engine::Component, public Engine::IDragHandler {
public:
    using Callback = Engine::Delegate<void()>;

    void SetBegainDragCallback(Callback cb) { _cbBeagin = std::move(cb); }

    /// Not called for a drag of less than a tenth of a second.
    void SetEndDragCallback(Callback cb) { _cbEnd = std::move(cb); }

    void OnBeginDrag(const Engine::PointerEventData& eventData) override;
    void OnDrag(const Engine::PointerEventData& /*eventData*/) override {}
    void OnEndDrag(const Engine::PointerEventData& eventData) override;

private:
    ENGINE_REFLECTABLE;

    Callback _cbBeagin;
    Callback _cbEnd;
    float _scrollStopThreshold = 0.1f;
    double _scrollStopTime = 0;  ///< In game time.
};

}  // namespace Fish
