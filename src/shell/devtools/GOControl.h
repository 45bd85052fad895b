#pragma once

#include "engine/scene/Template.h"

/// Strips a running game scene down, and browses fish in it. Its object outlasts scene loads. It reports on the error
/// log, where its lines stand out.
class GOControlDelate final : public Engine::Component {
public:
    /// Switches off the lasting root objects of the launcher, the modules and the plug-ins.
    void Open();

    /// Switches the object off if `state` is its name.
    void SetState(Engine::Ref<Engine::SceneObject> _go, const std::string& state);

    void HideAllFish();
    void HideAllPaoTai();

    /// Replaces the fish on show by the next. After the last one, a call only rewinds.
    void CreatNextFish();

    /// Destroys every active object but this one and its descendants, and then puts up its own scene and fish.
    void CustomScene();

private:
    ENGINE_REFLECTABLE;

    void Awake() override { Owner().KeepAcrossScenes(); }

    std::shared_ptr<Engine::Template> _scene;
    std::shared_ptr<Engine::Template> _fish;
    std::vector<std::shared_ptr<Engine::Template>> _allfish;
    int32_t _index = 0;
    Engine::Ref<Engine::SceneObject> _ss;  ///< The fish on show.
};

/// Lets its object outlast scene loads.
class GOControlTest final : public Engine::Component {
    void Awake() override { Owner().KeepAcrossScenes(); }
};
