/*
 * Changes scene objects into their mini-game form by swapping materials or meshes, or by removing,
 * hiding, showing and switching parts of the UI. Waking or a direct call leads to `Execute`, which
 * hands over to the subclass's `Apply`. The UI adapter first gathers the objects that its view
 * refers to, then works through its lists, the destroying ones first, and drops the gathered set
 * at the end.
 */
#include "shell/minigame/MiniGameAdapters.h"

#include "engine/base/Application.h"
#include "engine/base/Preferences.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/reflect/Reflect.h"
#include "shell/logic/DataHolders.h"

using namespace Engine;

namespace {

/// Takes a copy of the list, since switching an object runs callbacks that may change it.
template <class T>
void ForEachPresent(std::vector<Ref<T>> list, auto change) {
    // Each reference is tested when its turn comes, not up front, so the test sees what earlier
    // calls have done.
    for (const Ref<T>& entry : list) {
        if (entry) change(*entry);
    }
}

}  // namespace

void MiniGameAdapter::Execute() {
    if (Application::IsPlaying()) Apply();
}

// The default of 0 means that waking changes nothing where the preference was never stored.
void MiniGameAdapter::Awake() {
    if (Preferences::GetInt("SimulateMinigame", 0) == 1) Execute();
}

void MiniGameMaterialsComponent::Apply() {
    for (const auto& [renderer, materials] : Materials) {
        // This tests whether a list is present, not whether it has entries: a present but empty
        // list is still applied.
        if (renderer && materials) renderer->SetSharedMaterials(*materials);
    }
}

void MiniGameModelComponent::Apply() {
    for (const auto& [renderer, mesh] : Meshes) {
        if (renderer && mesh) renderer->SharedMesh = mesh;
    }
}

void MiniGameUIComponent::Apply() {
    // Must run before the first list, because `CheckCanDestory` looks objects up in the set that
    // this fills.
    CollectLogicObjects();
    ForEachPresent(MiniGameDestory, [this](SceneObject& object) {
        if (CheckCanDestory(object)) DestoryGameObject(object);
    });
    // This list skips `CheckCanDestory`, so it also takes objects that have children or that the
    // view refers to.
    ForEachPresent(ForeceMiniGameDestory, DestoryGameObject);
    ForEachPresent(MiniGameHide, [](SceneObject& object) { object.SetActive(false); });
    // Runs after hiding, so an object in both lists ends up active. Enabling follows disabling in
    // the same way.
    ForEachPresent(MiniGameShow, [](SceneObject& object) { object.SetActive(true); });
    ForEachPresent(MiniGameDisable, [](Component& component) { component.SetEnabled(false); });
    ForEachPresent(MiniGameEnable, [](Component& component) { component.SetEnabled(true); });
    ForEachPresent(ClearAnimators, [](Animator& animator) { animator.SetController(nullptr); });
    _logicGameObject.clear();
}

void MiniGameUIComponent::CollectLogicObjects() {
    _commonView = GetComponent<CommonView>();
    // Without a view the set stays empty, and only `ForceDelete` and the child count decide what
    // is spared.
    if (!_commonView) return;
    for (const auto* objects :
         {&_commonView->GameObjects, &_commonView->TimeAdaptEffects, &_commonView->CodeRefObjects}) {
        _logicGameObject.insert(objects->begin(), objects->end());
    }
    // The view lists these as transforms while the set holds objects, so each owner is inserted
    // instead.
    ForEachPresent(_commonView->Transforms, [this](Transform& entry) { _logicGameObject.insert(entry.Owner()); });
}

bool MiniGameUIComponent::CheckCanDestory(SceneObject& effect) const {
    // An object with two children passes only with `ForceDelete`; one in the gathered set fails
    // even then.
    return (ForceDelete || effect.GetTransform().ChildCount() == 0) && !_logicGameObject.contains(effect);
}

void MiniGameUIComponent::DestoryGameObject(SceneObject& target) {
    // The object itself stays in this branch, and with it its children and other components.
    if (const auto particles = target.GetComponent<ParticleSystem>()) {
        Destroy(particles);
        Destroy(target.GetComponent<Renderer>());
    } else {
        Destroy(target);
    }
}

ENGINE_REFLECT(MiniGameAdapter) {
    type.Base<Component>().Method("Execute", &MiniGameAdapter::Execute);
}

ENGINE_REFLECT(MiniGameMaterialsComponent::MaterialsSaveData) {
    using Entry = MiniGameMaterialsComponent::MaterialsSaveData;
    type.Field("Renderer", &Entry::Renderer).Field("Materials", &Entry::Materials);
}

ENGINE_REFLECT(MiniGameMaterialsComponent) {
    type.Base<MiniGameAdapter>().Field("Materials", &MiniGameMaterialsComponent::Materials);
}

ENGINE_REFLECT(MiniGameModelComponent::MeshSaveData) {
    using Entry = MiniGameModelComponent::MeshSaveData;
    type.Field("Renderer", &Entry::Renderer).Field("Mesh", &Entry::Mesh);
}

ENGINE_REFLECT(MiniGameModelComponent) {
    type.Base<MiniGameAdapter>().Field("Meshes", &MiniGameModelComponent::Meshes);
}

ENGINE_REFLECT(MiniGameUIComponent) {
    type.Base<MiniGameAdapter>()
        .Field("ForceDelete", &MiniGameUIComponent::ForceDelete)
        .Field("MiniGameDestory", &MiniGameUIComponent::MiniGameDestory)
        .Field("ForeceMiniGameDestory", &MiniGameUIComponent::ForeceMiniGameDestory)
        .Field("MiniGameHide", &MiniGameUIComponent::MiniGameHide)
        .Field("MiniGameShow", &MiniGameUIComponent::MiniGameShow)
        .Field("MiniGameDisable", &MiniGameUIComponent::MiniGameDisable)
        .Field("MiniGameEnable", &MiniGameUIComponent::MiniGameEnable)
        .Field("ClearAnimators", &MiniGameUIComponent::ClearAnimators);
}
