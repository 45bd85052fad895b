#pragma once

#include <unordered_set>

#include "shell/boot/BootState.h"
#include "shell/core/EventCenter.h"

struct GameStartError;

/// The end of the road: it starts the game logic, and from then on forwards the frames to it. When the game cannot
/// start, it logs one line that names the entry point and the way out, stops what the game's start left behind, and
/// shows a box without a button over everything.
class FsmStartGame final : public BootState {
public:
    FsmStartGame() : BootState("FsmStartGame") {}

    void OnEnter() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    /// What stood before the game's start: whatever came since is the game's.
    struct Before {
        std::unordered_set<Engine::Ref<Engine::SceneObject>> objects;
        std::unordered_set<Engine::Ref<Engine::Component>> components;
        EventCenter::Listeners listeners;
    };

    static Before NoteWhatStands();
    Engine::Routine StartGame();
    static void Refuse(const GameStartError& error, const std::string& boxText, Before before);
    static void StopHalfStartedGame(Before before);
    static Engine::Ref<Engine::Transform> BoxParent();

    bool _gameStarted = false;
};
