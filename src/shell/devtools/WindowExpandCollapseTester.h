#pragma once

#include "engine/scene/Input.h"
#include "shell/widgets/WindowExpandCollapse.h"

/// Works a window with keys, at most one a frame.
class WindowExpandCollapseTester final : public Engine::Component {
public:
    Engine::Ref<WindowExpandCollapse> target;  ///< The one beside it, unless set before it wakes.
    Engine::KeyCode toggleKey = Engine::KeyCode::Space;
    Engine::KeyCode expandKey = Engine::KeyCode::E;
    Engine::KeyCode collapseKey = Engine::KeyCode::Q;
    bool enableKeyTest = true;
    bool logOnComplete = true;

    void TestToggle();
    void TestExpand();
    void TestCollapse();

private:
    void Awake() override;
    void Update() override;

    WindowExpandCollapse::Callback LogCallback(const std::string& action) const;

    Engine::Ref<WindowExpandCollapse> _window;
};
