#pragma once

#include "shell/boot/BootState.h"

struct GameStartError;

/// The end of the road: it starts the game logic, and from then on forwards the frames to it. When the game cannot
/// start, it logs one line that names the entry point and the way out, and shows a box without a button.
class FsmStartGame final : public BootState {
public:
    FsmStartGame() : BootState("FsmStartGame") {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    Engine::Routine StartGame();
    void Refuse(const GameStartError& error, const std::string& boxText);

    bool _gameStarted = false;
};
