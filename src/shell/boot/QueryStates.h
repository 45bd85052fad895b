#pragma once

#include "shell/boot/BootState.h"

/// Copies the server root, the content's address and versions, and the anti-addiction flag from the platform SDK into
/// `Global`, and passes on at once.
class FsmQuerySDKInfo final : public BootState {
public:
    FsmQuerySDKInfo() : BootState("FsmQuerySDKInfo") {}

    void OnEnter() override;
};

/// Asks the server for a newer app. If there is one, the road waits on the new-app panel; any failure lets it go on.
class FsmQueryAppInfo final : public BootState {
public:
    FsmQueryAppInfo() : BootState("FsmQueryAppInfo") {}

    void OnEnter() override;

private:
    Engine::Routine RequestWebServer();
};
