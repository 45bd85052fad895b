#pragma once

#include <unordered_set>

#include "engine/anim/Animator.h"
#include "engine/gfx/SkinnedMeshRenderer.h"

class CommonView;

/// Turns its object into the form that it has in a mini-game build. It does so on waking if the preference
/// "SimulateMinigame" is 1. What its lists name and is absent is skipped.
class MiniGameAdapter : public Engine::Component {
public:
    /// Nothing unless the application is playing.
    void Execute();

private:
    void Awake() final;
    virtual void Apply() = 0;
};

class MiniGameMaterialsComponent final : public MiniGameAdapter {
public:
    struct MaterialsSaveData {
        Engine::Ref<Engine::SkinnedMeshRenderer> Renderer;
        std::optional<Engine::MaterialList> Materials;  ///< In the order of the slots.
    };

    std::vector<MaterialsSaveData> Materials;

private:
    void Apply() override;
};

class MiniGameModelComponent final : public MiniGameAdapter {
public:
    struct MeshSaveData {
        Engine::Ref<Engine::SkinnedMeshRenderer> Renderer;
        std::shared_ptr<Engine::Mesh> Mesh;
    };

    std::vector<MeshSaveData> Meshes;

private:
    void Apply() override;
};

/// Works through its lists in the order in which they stand here. An object with a particle system is not destroyed,
/// but loses that and its renderer.
class MiniGameUIComponent final : public MiniGameAdapter {
public:
    using Objects = std::vector<Engine::Ref<Engine::SceneObject>>;
    using Components = std::vector<Engine::Ref<Engine::Component>>;

    bool ForceDelete = false;

    /// Spares those that the `CommonView` beside it lists, and, without `ForceDelete`, those with children.
    Objects MiniGameDestory;
    Objects ForeceMiniGameDestory;
    Objects MiniGameHide;
    Objects MiniGameShow;
    Components MiniGameDisable;
    Components MiniGameEnable;
    std::vector<Engine::Ref<Engine::Animator>> ClearAnimators;  ///< These lose their controllers.

private:
    void Apply() override;
    void CollectLogicObjects();
    bool CheckCanDestory(Engine::SceneObject& effect) const;
    static void DestoryGameObject(Engine::SceneObject& target);

    Engine::Ref<CommonView> _commonView;
    std::unordered_set<Engine::Ref<Engine::SceneObject>> _logicGameObject;
};
