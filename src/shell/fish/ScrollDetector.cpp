#include "shell/fish/ScrollDetector.h"

#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;
using Fish::ScrollDetector;

void ScrollDetector::OnBeginDrag(const PointerEventData& /*eventData*/) {
    _scrollStopTime = Time::GameTime();
    if (_cbBeagin) _cbBeagin();
}

void ScrollDetector::OnEndDrag(const PointerEventData& /*eventData*/) {
    if (Time::GameTime() < _scrollStopTime + _scrollStopThreshold) return;
    _scrollStopTime = Time::GameTime();
    if (_cbEnd) _cbEnd();
}

ENGINE_REFLECT(Fish::ScrollDetector) {
    type.Base<Component>().PrivateField("_scrollStopThreshold", &ScrollDetector::_scrollStopThreshold);
}
