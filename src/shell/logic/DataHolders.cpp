/*
 * Registers these components for access by name: each ENGINE_REFLECT block states a type's base or
 * enumerators and pairs strings with the members it offers. Apart from that it holds the two
 * look-ups of GameObjectList, which answer a miss with a warning and null. A new member needs an
 * entry in its type's block as well.
 */
#include "shell/logic/DataHolders.h"

#include "engine/reflect/Reflect.h"
#include "shell/core/GameLogger.h"

using namespace Engine;

// One value shared by all UIOffset components, unlike the three per-object fields registered
// beside it.
float UIOffset::calculatedOffsetY = 0;

Ref<SceneObject> GameObjectList::GetCacheObject(const std::string& name) const {
    for (const auto& object : CacheObjects) {
        // Entries can be empty, so the reference is tested before Name() is called. Of two objects
        // with one name, the earlier wins.
        if (object && object->Name() == name) return object;
    }
    GameLogger::LogWarning("Not found cached game object by name: " + name);
    return nullptr;
}

Ref<SceneObject> GameObjectList::GetCacheObject(int32_t index) const {
    // With 3 entries, 0 to 2 pass, while -1 and 3 warn. An empty entry within range is returned as
    // it is, so null can also come back without a warning.
    if (index >= 0 && index < std::ssize(CacheObjects)) return CacheObjects[index];
    GameLogger::LogWarningFormat("Not found cached game object by index: {0}", index);
    return nullptr;
}

ENGINE_REFLECT(ShakeNode) {
    type.Base<Component>()
        .Field("SceneRoot", &ShakeNode::SceneRoot)
        .Field("SceneRootCameraObj", &ShakeNode::SceneRootCameraObj)
        .Field("SceneCamera", &ShakeNode::SceneCamera);
}

ENGINE_REFLECT(CommonView) {
    type.Base<Component>()
        .Field("GameObjects", &CommonView::GameObjects)
        .Field("Transforms", &CommonView::Transforms)
        .Field("TimeAdaptEffects", &CommonView::TimeAdaptEffects)
        .Field("CodeRefObjects", &CommonView::CodeRefObjects);
}

ENGINE_REFLECT(AnimationCurves) {
    type.Base<Component>().Field("Curve", &AnimationCurves::Curve);
}

ENGINE_REFLECT(CameraBehaviour) {
    type.Base<Component>()
        .Field("CameraType", &CameraBehaviour::CameraType)
        .Field("SortingGo", &CameraBehaviour::SortingGo)
        .Field("SortingOrder", &CameraBehaviour::SortingOrder)
        .Field("DefaultPosition", &CameraBehaviour::DefaultPosition)
        .Field("DefaultRoation", &CameraBehaviour::DefaultRoation)
        .Field("UserData", &CameraBehaviour::UserData)
        .Field("FullScreenState", &CameraBehaviour::FullScreenState);
}

ENGINE_REFLECT(UIOffset) {
    type.Base<Component>()
        .PrivateField("offset", &UIOffset::offset)
        .PrivateField("rectTransform", &UIOffset::rectTransform)
        .PrivateField("originalPosition", &UIOffset::originalPosition)
        .PrivateField("calculatedOffsetY", &UIOffset::calculatedOffsetY);
}

ENGINE_REFLECT(PanelBehaviour) {
    type.Base<Component>().Field("ClassName", &PanelBehaviour::ClassName);
}

ENGINE_REFLECT(PanelManifest) {
    type.Base<Component>().Field("ReferencesAtlas", &PanelManifest::ReferencesAtlas);
}

ENGINE_REFLECT(TurntablePreset) {
    type.Base<Component>()
        .Field("AnimationCurves", &TurntablePreset::AnimationCurves)
        .Field("Duration", &TurntablePreset::Duration)
        .Field("MinCircles", &TurntablePreset::MinCircles)
        .Field("MaxCircles", &TurntablePreset::MaxCircles);
}

ENGINE_REFLECT(UIDebugRaycastOutline) {
    type.Base<Component>()
        .Field("LineThickness", &UIDebugRaycastOutline::LineThickness)
        .Field("LineColor", &UIDebugRaycastOutline::LineColor);
}

ENGINE_REFLECT(UIElementNode) {
    type.Base<Component>();
}

// Names are matched to enumerators by position, from RichText at 0 to Help at 7. A change of order
// in the enum has to be repeated here.
ENGINE_REFLECT(UIElementNode::EElementType) {
    type.EnumeratorsInOrder(
        {"RichText", "Text", "Transform", "Image", "SlicedFilledImage", "Button", "Language", "Help"});
}

ENGINE_REFLECT(BehaviourCoroutine) {
    type.Base<Component>();
}

// The aliases pick the overload, since the bare address of an overloaded method is ambiguous. Both
// share one name, so CLRManager::InvokeMethod needs the parameter types to tell them apart.
ENGINE_REFLECT(GameObjectList) {
    using ByName = Ref<SceneObject> (GameObjectList::*)(const std::string&) const;
    using ByIndex = Ref<SceneObject> (GameObjectList::*)(int32_t) const;
    type.Base<Component>()
        .Field("CacheObjects", &GameObjectList::CacheObjects)
        .Method<ByName>("GetCacheObject", &GameObjectList::GetCacheObject)
        .Method<ByIndex>("GetCacheObject", &GameObjectList::GetCacheObject);
}
