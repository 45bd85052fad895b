#pragma once

#include "shell/boot/BootState.h"

/// The end of the road: it starts the game logic, and from then on forwards the frames to it.
class FsmStartGame final : public BootState {
public:
    FsmStartGame() : BootState("FsmStartGame") {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    Engine::Routine StartGame();

    bool _gameStarted = false;
};
