#pragma once

#include "shell/action/GAction.h"

namespace Fish {

class GActionShow final : public GActionInstant {
public:
    Ptr Clone() const override { return Show(); }
    void Update(float /*time*/) override { target->SetActive(true); }
};

class GActionHide final : public GActionInstant {
public:
    Ptr Clone() const override { return Hide(); }
    void Update(float /*time*/) override { target->SetActive(false); }
};

/// Destroys the target at the end of the frame.
class GActionRemoveSelf final : public GActionInstant {
public:
    Ptr Clone() const override { return RemoveSelf(); }
    void Update(float /*time*/) override { Engine::Destroy(target); }
};

/// Mirrors the target's sprite, if it has one, from left to right.
class GActionFlipX final : public GActionInstant {
public:
    Ptr Clone() const override { return FlipX(); }
    void Update(float time) override;
};

/// The same from top to bottom.
class GActionFlipY final : public GActionInstant {
public:
    Ptr Clone() const override { return FlipY(); }
    void Update(float time) override;
};

class GActionCallFunc final : public GActionInstant {
public:
    explicit GActionCallFunc(CallBack cb) : _function(std::move(cb)) {}

    Ptr Clone() const override { return CallFunc(_function); }
    void Update(float /*time*/) override { _function(); }

private:
    CallBack _function;
};

}  // namespace Fish
