/*
 * Starts the game module as the last step of the boot road and, once it runs, passes the machine's
 * frames on to it. The objects, components and message handlers that exist beforehand are noted
 * first. If the start is refused or throws, whatever is not in that note is removed, the reason is
 * logged, and a box without a button ends the road. The order matters: note, start, clean up, then
 * show the box.
 */
#include "shell/boot/FsmStartGame.h"

#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "shell/boot/BootMessageBox.h"
#include "shell/core/GameLogger.h"
#include "shell/logic/CLRManager.h"

using namespace Engine;

void FsmStartGame::OnEnter() {
    AnnounceStep();
    StartRoutine(StartGame());
}

Routine FsmStartGame::StartGame() {
    co_await Seconds(0.1);  // The window gets to show its last line before loading holds up the frame.
    Before before = NoteWhatStands();
    try {
        // If `StartGame` throws, this assignment does not happen, so the failed start itself does
        // not switch on the forwarding of frames.
        _gameStarted = CLRManager::Instance().StartGame();
        if (!_gameStarted) {
            Refuse({CLRManager::ReleaseCheck, "it says that the module is no release build",
                    "publish the release build of the module"},
                   "正式版本请使用Release版本的程序集！", std::move(before));
        }
    } catch (const GameStartError& error) {
        Refuse(error, "游戏启动失败，请稍后重新打开游戏。", std::move(before));
    } catch (...) {
        Refuse({"DozaRovi.Main", DescribeCaught().Text, "mend the game module and publish it again"},
               "游戏启动失败，请稍后重新打开游戏。", std::move(before));
    }
}

void FsmStartGame::Refuse(const GameStartError& error, const std::string& boxText, Before before) {
    std::string reason = error.what();
    // A reason of several lines is joined so that the log entry stays on one.
    std::ranges::replace(reason, '\n', ' ');
    GameLogger::LogError(
        fmt::format("The game cannot start: {} failed: {}. The way out: {}.", error.EntryPoint, reason, error.WayOut));
    // Must come before the box: the box is not among the noted objects, and the cleanup would
    // destroy it too.
    StopHalfStartedGame(std::move(before));
    BootMessageBox::ShowMessageBox("错误", boxText, BoxParent(), nullptr);
}

// Walks the scene from its roots with a list of its own instead of recursion, and records each
// object and its components. It must run before the module starts, since whatever it misses counts
// as the game's.
FsmStartGame::Before FsmStartGame::NoteWhatStands() {
    Before before{.listeners = EventCenter::SaveListeners()};
    std::vector<Ref<SceneObject>> pending = Scene::Roots();
    while (!pending.empty()) {
        const Ref<SceneObject> object = pending.back();
        pending.pop_back();
        before.objects.insert(object);
        for (const auto& component : object->GetComponents<Component>())
            before.components.insert(component);
        for (const Transform* child : object->GetTransform().ChildrenInPlace())
            pending.emplace_back(child->Owner());
    }
    return before;
}

// The handlers are put back before anything is destroyed, so messages sent during the teardown no
// longer reach those that the game added.
void FsmStartGame::StopHalfStartedGame(Before before) {
    // Its frames are never forwarded. Its objects and components go, also those that it put on the boot scene's, and
    // their routines with them; the bus gets back the handlers that it had before.
    EventCenter::RestoreListeners(std::move(before.listeners));
    std::vector<Ref<SceneObject>> pending = Scene::Roots();
    while (!pending.empty()) {
        const Ref<SceneObject> object = pending.back();
        pending.pop_back();
        // Destroying something earlier in the walk may have taken an object that was still waiting
        // in the list.
        if (!object) continue;
        if (!before.objects.contains(object)) {
            DestroyImmediate(object);
            // The destroyed object's children are not queued, since they go with it.
            continue;
        }
        for (const auto& component : object->GetComponents<Component>()) {
            if (!before.components.contains(component)) DestroyImmediate(component);
        }
        // An object that stood before can have gained children. If the game put a panel under the
        // old canvas, the canvas stays and the panel is found and destroyed here.
        for (const Transform* child : object->GetTransform().ChildrenInPlace())
            pending.emplace_back(child->Owner());
    }
}

// Called after the cleanup, so a canvas found here is one that was there before the start.
Ref<Transform> FsmStartGame::BoxParent() {
    if (const auto canvas = Scene::Find("Canvas")) return canvas->GetTransform();

    // The game's start has replaced the boot scene: a canvas as the boot scene's.
    const auto object = SceneObject::CreateWithRect("Canvas");
    object->SetLayer(Layers::IndexOf("UI"));
    const auto canvas = object->AddComponent<Canvas>();
    canvas->ReferenceResolution = {1280, 720};
    return object->GetTransform();
}

void FsmStartGame::OnUpdate() {
    // Until the start has succeeded, the machine's updates end here, including those during the
    // short wait in `StartGame`.
    if (_gameStarted) CLRManager::Instance().UpdateGame();
}

void FsmStartGame::OnLateUpdate() {
    if (_gameStarted) CLRManager::Instance().LateUpdateGame();
}
