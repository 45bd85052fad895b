#pragma once

#include "engine/physics/Shapes.h"
#include "engine/scene/Component.h"

/// After the fixed updates of each fixed step, the colliders that have come to overlap are reported. Nothing is moved
/// or pushed apart. Colliders of one object ignore each other, and so do a 2D and a 3D one.
namespace Engine {

class Collider;
class Collider2D;

template <class Kind>
struct CollisionOf {
    Ref<Kind> Own;  ///< On the object that is told.
    Ref<Kind> Other;
};

using Collision = CollisionOf<Collider>;
using Collision2D = CollisionOf<Collider2D>;

/// For an enabled component beside a collider. It hears once of each collider that comes to overlap that one: as a
/// trigger if either of the two is one, and otherwise as a collision.
struct IContactHandler {
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnCollisionEnter(const Collision& collision) = 0;
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
    virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;
};

/// What 2D and 3D colliders have in common: while enabled, they take part in the search for overlaps.
class ColliderBase : public Component {
public:
    bool IsTrigger = false;

protected:
    enum class Space { Solid, Flat };

    explicit ColliderBase(Space space) : _space(space) {}

    /// In world space. A 2D collider's lies at Z = 0.
    virtual Shape ContactShape() const = 0;

private:
    class Search;

    void OnEnable() final;
    void OnDisable() final;

    /// `other` is of the same space.
    virtual void Report(IContactHandler& handler, ColliderBase& other, bool asTrigger) = 0;

    Space _space;
    uint64_t _serial = 0;             ///< New each time it is enabled, so that it then enters anew.
    std::vector<uint64_t> _touching;  ///< The serials of those that it overlapped at the last step, ascending.
};

}  // namespace Engine
