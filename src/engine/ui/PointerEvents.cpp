/*
 * Polls the mouse and the Return key in the input phase of each frame and turns them into calls on
 * handler interfaces. An update finds the graphic under the pointer, then deals in order with
 * hovering, dragging, press, release, scroll and submit. A press settles which objects own the
 * click, the drag, the release and the submit; dragging, release and submit then work on those
 * stored references.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/base/Log.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Input.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

constexpr float DragThreshold = 10;  ///< Pixels.

template <class Handler>
Handler* AsHandler(Component* component) {
    return component && component->IsActiveAndEnabled() ? dynamic_cast<Handler*>(component) : nullptr;
}

/// The first object from `start` upwards that has such a handler, or null.
template <class Handler>
Ref<SceneObject> FindReceiver(Ref<SceneObject> start) {
    for (SceneObject* object = start.Get(); object; object = object->ParentObject()) {
        for (const auto& component : object->Components()) {
            if (AsHandler<Handler>(component.get())) return object;
        }
    }
    return nullptr;
}

/// Turns the input of each frame into events.
class Pointer {
public:
    Pointer() { Frame::Hook(FramePhase::Input).Add({this, &Pointer::Update}); }

private:
    void Update() {
        _data.Delta = Input::MousePosition() - _data.Position;
        _data.Position = Input::MousePosition();
        _data.ScrollNotches = Input::GetAxis("Mouse ScrollWheel") * 10;

        const auto graphic = Canvas::Raycast(_data.Position);
        const auto camera = graphic ? graphic->GetCanvas()->EventCamera() : nullptr;
        Hover(graphic ? &graphic->Owner() : nullptr);
        // Dragging comes before the press, so the movement that leads up to a press is not part of
        // its drag, and before the release, so the last movement still arrives ahead of OnEndDrag.
        if (_data.Delta != Vector2()) Drag();
        if (Input::GetKeyDown(KeyCode::MouseLeft)) Press(camera);
        if (Input::GetKeyUp(KeyCode::MouseLeft)) Release();
        if (_data.ScrollNotches != 0) Send(FindReceiver<IScrollHandler>(_data.Hovered), &IScrollHandler::OnScroll);
        if (Input::GetKeyDown(KeyCode::Return)) Send(_selected, &ISubmitHandler::OnSubmit);
    }

    void Hover(Ref<SceneObject> hovered) {
        if (hovered == _data.Hovered) return;
        _data.Hovered = hovered;

        std::vector<Ref<SceneObject>> chain;
        for (SceneObject* object = hovered.Get(); object; object = object->ParentObject()) {
            chain.emplace_back(object);
        }
        // Objects in both chains get no event: from one child to its sibling, the shared parents
        // stay entered. All exits are sent before the first enter, both from the inside outwards.
        const auto before = std::exchange(_entered, chain);
        for (const auto& object : before) {
            if (std::ranges::count(chain, object) == 0) Send(object, &IPointerExitHandler::OnPointerExit);
        }
        for (const auto& object : chain) {
            if (std::ranges::count(before, object) == 0) Send(object, &IPointerEnterHandler::OnPointerEnter);
        }
    }

    void Press(Ref<Camera> camera) {
        _data.PressPosition = _data.Position;
        _data.PressCamera = camera;
        // Each search climbs by itself, so a child can own the click while an ancestor owns the
        // drag. A press that finds no submit handler clears the selection.
        _clicked = FindReceiver<IPointerClickHandler>(_data.Hovered);
        _dragged = FindReceiver<IDragHandler>(_data.Hovered);
        _selected = FindReceiver<ISubmitHandler>(_data.Hovered);
        _pressed = FindReceiver<IPointerDownHandler>(_data.Hovered);
        // An object that only handles the release still has to be remembered to get it.
        if (!_pressed) _pressed = FindReceiver<IPointerUpHandler>(_data.Hovered);
        Send(_pressed, &IPointerDownHandler::OnPointerDown);
    }

    void Drag() {
        if (!_dragged) return;
        if (!_isDragging) {
            // From (100, 100) to (106, 108) is exactly 10 pixels, which is enough. OnDrag follows
            // OnBeginDrag in the same frame.
            if (glm::distance(_data.Position, _data.PressPosition) < DragThreshold) return;
            _isDragging = true;
            Send(_dragged, &IDragHandler::OnBeginDrag);
            // Emptying `_pressed` keeps Release from sending a second OnPointerUp. An object that
            // owns both drag and click keeps its click.
            if (_pressed != _dragged) Send(std::exchange(_pressed, nullptr), &IPointerUpHandler::OnPointerUp);
            if (_clicked != _dragged) _clicked = nullptr;
        }
        Send(_dragged, &IDragHandler::OnDrag);
    }

    void Release() {
        Send(std::exchange(_pressed, nullptr), &IPointerUpHandler::OnPointerUp);
        const auto clicked = std::exchange(_clicked, nullptr);
        if (clicked == FindReceiver<IPointerClickHandler>(_data.Hovered)) {
            Send(clicked, &IPointerClickHandler::OnPointerClick);
        }
        const auto dragged = std::exchange(_dragged, nullptr);
        if (std::exchange(_isDragging, false)) Send(dragged, &IDragHandler::OnEndDrag);
    }

    template <class Handler>
    void Send(Ref<SceneObject> receiver, void (Handler::*event)(const PointerEventData&)) {
        if (!receiver) return;
        for (const auto& component : receiver->GetComponents<Component>()) {
            // Tested right before the call, so a component that an earlier handler has disabled is
            // skipped.
            if (auto* handler = AsHandler<Handler>(component.Get())) Log::Guard([&] { (handler->*event)(_data); });
        }
    }

    PointerEventData _data;
    std::vector<Ref<SceneObject>> _entered;
    Ref<SceneObject> _pressed, _clicked, _dragged, _selected;
    bool _isDragging = false;
};

// Never deleted, because the input hook keeps its address.
const Pointer& ThePointer = *new Pointer;

}  // namespace

}  // namespace Engine
