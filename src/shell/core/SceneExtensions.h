#pragma once

#include "engine/scene/RectTransform.h"

class ObjectExtension {
public:
    /// True for null as well.
    static bool IsDestroyed(const Engine::Ref<Engine::Object>& o) { return !o; }
};

/// Searches below a transform. A null or destroyed `root` finds nothing. Main thread only.
class TransformExtension {
public:
    using TransformRef = Engine::Ref<Engine::Transform>;

    /// The descendant of that name that is nearest to `root`, active or not; of several, the first in child order.
    static TransformRef BFSearch(const TransformRef& root, std::string_view childName);

    /// The `T` on that descendant.
    template <class T>
    static Engine::Ref<T> BFSearch(const TransformRef& root, std::string_view childName) {
        const TransformRef found = BFSearch(root, childName);
        return found ? found->GetComponent<T>() : nullptr;
    }

    /// With `findActiveObject`, children whose own active flag is off are passed over.
    static TransformRef GetFirstChild(const TransformRef& root, bool findActiveObject);
    static TransformRef GetLastChild(const TransformRef& root, bool findActiveObject);

private:
    static std::vector<const Engine::Transform*> _childStack;
};

/// Sets one coordinate of a rectangle's size delta or anchored position, and keeps the other.
class RectTransformExtension {
public:
    static void SetSizeDeltaWidth(Engine::RectTransform& thisObj, float width);
    static void SetSizeDeltaHeight(Engine::RectTransform& thisObj, float height);
    static void SetAnchoredPositionX(Engine::RectTransform& thisObj, float pos);
    static void SetAnchoredPositionY(Engine::RectTransform& thisObj, float pos);

    /// Changes nothing: an anchored position has no depth.
    static void SetAnchoredPositionZ(Engine::RectTransform& /*thisObj*/, float /*pos*/) {}
};
