/*
 * Switches off, destroys and spawns objects in a running scene through methods that are also
 * exposed to reflection. Open works on the lasting roots by name, the two Hide methods on one
 * named object each, and CustomScene on everything active outside its own hierarchy. CreatNextFish
 * steps through a list with an index that it keeps between calls.
 */
#include "shell/devtools/GOControl.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ModuleRoot.h"
#include "engine/scene/Scene.h"

using namespace Engine;

namespace {

constexpr float FishDepth = 110;

constexpr const char* ServiceNames[] = {
    "Reporter",
    "Boot",
    "[Debug Updater]",
    ModuleRoot::Tween,
    ModuleRoot::RequestQueue,
    ModuleRoot::TcpModule,
    ModuleRoot::AssetManager,
    "Framework4Orvex",
    ModuleRoot::GameObjectPool,
    "SonellGlobal",
    "[UIManager]",
};

std::vector<Ref<SceneObject>> LastingRoots() {
    auto roots = Scene::Roots();
    // Roots that are inactive or go away with their scene are dropped, so Open touches neither.
    std::erase_if(roots, [](const auto& root) { return !root->ActiveSelf() || !root->IsKeptAcrossScenes(); });
    return roots;
}

void HideFirst(std::string_view name) {
    if (const auto object = Scene::Find(name)) object->SetActive(false);
}

/// Null for an empty slot.
Ref<SceneObject> ShowFish(const std::shared_ptr<Template>& kind) {
    const auto fish = kind ? kind->Instantiate() : nullptr;
    // x and y stay as the template has them, and only the depth is set.
    if (fish) fish->GetTransform().SetPosition({Vector2(fish->GetTransform().Position()), FishDepth});
    return fish;
}

}  // namespace

void GOControlDelate::Open() {
    for (const auto& root : LastingRoots()) {
        for (const char* name : ServiceNames) {
            SetState(root, name);
        }
    }
    Log::Error("find!!!!");
}

void GOControlDelate::SetState(Ref<SceneObject> _go, const std::string& state) {
    if (_go && _go->Name() == state) _go->SetActive(false);
}

void GOControlDelate::HideAllFish() {
    HideFirst("FishRoot");
}

void GOControlDelate::HideAllPaoTai() {
    HideFirst("room_camera_seat");
}

void GOControlDelate::CreatNextFish() {
    // With three fish, calls one to three show them in turn, the fourth only sets the index to 0
    // and leaves the third standing, and the fifth shows the first again. An empty list ends here
    // each time.
    if (_index >= std::ssize(_allfish)) {
        _index = 0;
        return;
    }
    DestroyImmediate(_ss);
    _ss = ShowFish(_allfish[_index++]);
}

void GOControlDelate::CustomScene() {
    // Both lists are taken before the first object is destroyed.
    const auto everything = Scene::ActiveObjects();
    const auto own = Owner().Hierarchy();
    Log::Error(Format("my count:{0}", static_cast<int32_t>(own.size())));
    for (const auto& object : everything) {
        if (std::ranges::find(own, object) == own.end()) DestroyImmediate(object);
    }
    if (_scene) {
        _scene->Instantiate();
        // This fish is not stored in `_ss`, so CreatNextFish does not replace it.
        ShowFish(_fish);
    }
    Log::Error("CustomScene!!!!");
}

ENGINE_REFLECT(GOControlDelate) {
    using Self = GOControlDelate;
    type.Base<Component>()
        .PrivateField("_scene", &Self::_scene)
        .PrivateField("_fish", &Self::_fish)
        .PrivateField("_allfish", &Self::_allfish)
        .Method("Open", &Self::Open)
        .Method("SetState", &Self::SetState)
        .Method("HideAllFish", &Self::HideAllFish)
        .Method("HideAllPaoTai", &Self::HideAllPaoTai)
        .Method("CreatNextFish", &Self::CreatNextFish)
        .Method("CustomScene", &Self::CustomScene);
}

ENGINE_REFLECT(GOControlTest) {
    type.Base<Component>();
}
