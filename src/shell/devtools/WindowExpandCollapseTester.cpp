/*
 * Drives one expand-and-collapse window from the keyboard, or through three methods that are also
 * registered by name. Awake settles which window is meant, Update turns a key press into one of
 * the three calls, and each call passes the window a callback that logs the outcome.
 */
#include "shell/devtools/WindowExpandCollapseTester.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

void WindowExpandCollapseTester::Awake() {
    // The choice is made once, so a change of `target` after this has no effect. Without a window
    // the warning comes once, and the three test methods then do nothing.
    _window = target ? target : GetComponent<WindowExpandCollapse>();
    if (_window) return;
    Log::Warning("[WindowExpandCollapseTester] 未找到 WindowExpandCollapse，请指定 Target 或挂在同一物体上。");
}

void WindowExpandCollapseTester::Update() {
    if (!enableKeyTest) return;
    // When several keys go down in the same frame, toggle wins over expand, and expand over
    // collapse.
    if (Input::GetKeyDown(toggleKey)) {
        TestToggle();
    } else if (Input::GetKeyDown(expandKey)) {
        TestExpand();
    } else if (Input::GetKeyDown(collapseKey)) {
        TestCollapse();
    }
}

void WindowExpandCollapseTester::TestToggle() {
    if (_window) _window->Toggle(LogCallback("Toggle"));
}

void WindowExpandCollapseTester::TestExpand() {
    if (_window) _window->Expand(LogCallback("Expand"));
}

void WindowExpandCollapseTester::TestCollapse() {
    if (_window) _window->Collapse(LogCallback("Collapse"));
}

WindowExpandCollapse::Callback WindowExpandCollapseTester::LogCallback(const std::string& action) const {
    // The flag is read when the action is requested, so switching it later does not affect a
    // callback already handed over.
    if (!logOnComplete) return nullptr;
    // The callback holds its own copies of the name and the window reference, not `this`. It asks
    // for the state when it runs, so the log shows the outcome, not the state at the key press.
    return [action, window = _window] {
        Log::Info(Format("[WindowExpandCollapseTester] {0} 完成，当前 IsExpanded = {1}", action, window->IsExpanded()));
    };
}

ENGINE_REFLECT(WindowExpandCollapseTester) {
    using Self = WindowExpandCollapseTester;
    type.Base<Component>()
        .Field("target", &Self::target)
        .Field("toggleKey", &Self::toggleKey)
        .Field("expandKey", &Self::expandKey)
        .Field("collapseKey", &Self::collapseKey)
        .Field("enableKeyTest", &Self::enableKeyTest)
        .Field("logOnComplete", &Self::logOnComplete)
        .Method("TestToggle", &Self::TestToggle)
        .Method("TestExpand", &Self::TestExpand)
        .Method("TestCollapse", &Self::TestCollapse);
}
