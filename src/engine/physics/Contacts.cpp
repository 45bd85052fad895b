#include "engine/physics/Contacts.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Frame.h"

namespace Engine {
namespace {

IContactHandler* AsHandler(Component* component) {
    return component && component->IsActiveAndEnabled() ? dynamic_cast<IContactHandler*>(component) : nullptr;
}

bool HasHandler(const SceneObject& object) {
    return std::ranges::any_of(object.Components(), [](const auto& component) { return AsHandler(component.get()); });
}

}  // namespace

/// The enabled colliders of one space. Only those with a handler beside them are compared with the rest, so a room full
/// of fish that nobody listens to costs next to nothing.
class ColliderBase::Search {
public:
    static Search& Of(Space space) {
        static auto& searches = *new std::array<Search, 2>;
        return searches[static_cast<size_t>(space)];
    }

    Search() { Frame::Hook(FramePhase::Physics).Add({this, &Search::Step}); }

    void Add(ColliderBase& collider) {
        collider._serial = ++_lastSerial;
        collider._touching.clear();
        _bodies.push_back({&collider});
    }

    void Remove(const ColliderBase& collider) {
        std::erase_if(_bodies, [&](const Body& body) { return body.collider == &collider; });
    }

private:
    struct Body {
        ColliderBase* collider;
        Shape shape;
        Sphere bounds;
    };

    struct Contact {
        Ref<ColliderBase> own, other;
    };

    void Step() {
        // All are found before any is reported, since a handler may move, add or destroy colliders.
        std::vector<Contact> entered;
        bool isPlaced = false;
        for (const Body& body : _bodies) {
            if (!HasHandler(body.collider->Owner())) {
                body.collider->_touching.clear();
                continue;
            }
            if (!std::exchange(isPlaced, true)) PlaceBodies();
            FindContacts(body, entered);
        }
        std::ranges::for_each(entered, Deliver);
    }

    void PlaceBodies() {
        for (Body& body : _bodies) {
            body.shape = body.collider->ContactShape();
            body.bounds = BoundsOf(body.shape);
        }
    }

    void FindContacts(const Body& body, std::vector<Contact>& entered) {
        ColliderBase& own = *body.collider;
        _touching.clear();
        for (const auto& [other, shape, bounds] : _bodies) {
            if (!Overlap(body.bounds, bounds) || &other->Owner() == &own.Owner()) continue;
            if (!Overlap(body.shape, shape)) continue;
            _touching.push_back(other->_serial);
            if (!std::ranges::binary_search(own._touching, other->_serial)) entered.push_back({own, other});
        }
        own._touching = _touching;
    }

    /// A collider that a handler has merely disabled still counts, so that the other side hears of it too.
    static void Deliver(const Contact& contact) {
        const auto& [own, other] = contact;
        if (!own) return;
        for (const auto& component : own->Owner().GetComponents<Component>()) {
            IContactHandler* handler = AsHandler(component.Get());
            if (!handler || !own || !other) continue;
            Log::Guard([&] { own->Report(*handler, *other, own->IsTrigger || other->IsTrigger); });
        }
    }

    std::vector<Body> _bodies;  ///< By ascending serial.
    std::vector<uint64_t> _touching;
    uint64_t _lastSerial = 0;
};

void ColliderBase::OnEnable() {
    Search::Of(_space).Add(*this);
}

void ColliderBase::OnDisable() {
    Search::Of(_space).Remove(*this);
}

ENGINE_REFLECT(ColliderBase) {
    type.Base<Component>().Field("isTrigger", &ColliderBase::IsTrigger);
}

}  // namespace Engine
