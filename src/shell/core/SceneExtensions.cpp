#include "shell/core/SceneExtensions.h"

#include <ranges>

using namespace Engine;

namespace {

Ref<Transform> FirstAmong(const auto& children, bool activeOnly) {
    for (Transform* child : children) {
        if (!activeOnly || child->Owner().ActiveSelf()) return child;
    }
    return nullptr;
}

}  // namespace

std::vector<const Transform*> TransformExtension::_childStack;

Ref<Transform> TransformExtension::BFSearch(const Ref<Transform>& root, std::string_view childName) {
    if (!root) return nullptr;
    _childStack.assign(1, root.Get());
    for (size_t next = 0; next < _childStack.size(); ++next) {
        for (Transform* child : _childStack[next]->ChildrenInPlace()) {
            if (child->Owner().Name() == childName) return child;
            if (child->ChildCount() > 0) _childStack.push_back(child);
        }
    }
    return nullptr;
}

Ref<Transform> TransformExtension::GetFirstChild(const Ref<Transform>& root, bool findActiveObject) {
    return root ? FirstAmong(root->ChildrenInPlace(), findActiveObject) : nullptr;
}

Ref<Transform> TransformExtension::GetLastChild(const Ref<Transform>& root, bool findActiveObject) {
    return root ? FirstAmong(std::views::reverse(root->ChildrenInPlace()), findActiveObject) : nullptr;
}

void RectTransformExtension::SetSizeDeltaWidth(RectTransform& thisObj, float width) {
    thisObj.SetSizeDelta({width, thisObj.SizeDelta().y});
}

void RectTransformExtension::SetSizeDeltaHeight(RectTransform& thisObj, float height) {
    thisObj.SetSizeDelta({thisObj.SizeDelta().x, height});
}

void RectTransformExtension::SetAnchoredPositionX(RectTransform& thisObj, float pos) {
    thisObj.SetAnchoredPosition({pos, thisObj.AnchoredPosition().y});
}

void RectTransformExtension::SetAnchoredPositionY(RectTransform& thisObj, float pos) {
    thisObj.SetAnchoredPosition({thisObj.AnchoredPosition().x, pos});
}
