#include "shell/boot/FsmStartGame.h"

#include "engine/scene/Scene.h"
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
    try {
        _gameStarted = CLRManager::Instance().StartGame();
        if (!_gameStarted) {
            Refuse({CLRManager::ReleaseCheck, "it says that the module is no release build",
                    "publish the release build of the module"},
                   "正式版本请使用Release版本的程序集！");
        }
    } catch (const GameStartError& error) {
        Refuse(error, "游戏启动失败，请稍后重新打开游戏。");
    } catch (...) {
        Refuse({"DozaRovi.Main", DescribeCaught().Text, "mend the game module and publish it again"},
               "游戏启动失败，请稍后重新打开游戏。");
    }
}

void FsmStartGame::Refuse(const GameStartError& error, const std::string& boxText) {
    std::string reason = error.what();
    std::ranges::replace(reason, '\n', ' ');
    GameLogger::LogError(
        fmt::format("The game cannot start: {} failed: {}. The way out: {}.", error.EntryPoint, reason, error.WayOut));
    // The game's start may have replaced the boot scene before it failed; the line above says it all then.
    if (const auto canvas = Scene::Find("Canvas")) {
        BootMessageBox::ShowMessageBox("错误", boxText, canvas->GetTransform(), nullptr);
    }
}

void FsmStartGame::OnUpdate() {
    if (_gameStarted) CLRManager::Instance().UpdateGame();
}

void FsmStartGame::OnLateUpdate() {
    if (_gameStarted) CLRManager::Instance().LateUpdateGame();
}
