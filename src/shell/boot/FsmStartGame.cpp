#include "shell/boot/FsmStartGame.h"

#include "engine/scene/Scene.h"
#include "shell/boot/BootMessageBox.h"
#include "shell/logic/CLRManager.h"

using namespace Engine;

void FsmStartGame::OnEnter() {
    AnnounceStep();
    StartRoutine(StartGame());
}

Routine FsmStartGame::StartGame() {
    co_await Seconds(0.1);  // The window gets to show its last line before loading holds up the frame.
    if (CLRManager::Instance().StartGame()) {
        _gameStarted = true;
    } else {
        BootMessageBox::ShowMessageBox("错误", "正式版本请使用Release版本的程序集！",
                                       Scene::Find("Canvas")->GetTransform(), nullptr);
    }
}

void FsmStartGame::OnUpdate() {
    if (_gameStarted) CLRManager::Instance().UpdateGame();
}

void FsmStartGame::OnLateUpdate() {
    if (_gameStarted) CLRManager::Instance().LateUpdateGame();
}
