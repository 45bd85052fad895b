#pragma once

#include <array>

#include "shell/action/GAction.h"

/// Actions made of others. An empty list or a null action is an `ArgumentError`.
namespace Fish {

/// One action after another. A longer list becomes pairs of pairs.
class GActionSequence final : public GActionInterval {
public:
    static Ptr Create(const std::vector<Ptr>& values);
    static Ptr CreateWithTwoActions(Ptr actionOne, Ptr actionTwo);

    Ptr Clone() const override { return CreateWithTwoActions(actions[0]->Clone(), actions[1]->Clone()); }
    void StartWithTarget(const Target& go) override;
    void Stop() override;
    void Update(float time) override;

private:
    static constexpr int32_t None = -1;

    GActionSequence(Ptr actionOne, Ptr actionTwo);

    void LeaveFor(int32_t found);

    std::array<Ptr, 2> actions;
    float split = 0;      ///< The progress at which the second action takes over.
    int32_t last = None;  ///< Which of the two was updated last.
};

/// Actions side by side, for as long as the longest takes.
class GActionSpawn final : public GActionInterval {
public:
    static Ptr Create(const std::vector<Ptr>& values);
    static Ptr CreateWithTwoActions(Ptr actionOne, Ptr actionTwo);

    Ptr Clone() const override { return CreateWithTwoActions(_one->Clone(), _two->Clone()); }
    void StartWithTarget(const Target& go) override;
    void Stop() override;
    void Update(float time) override;

private:
    GActionSpawn(Ptr actionOne, Ptr actionTwo);

    Ptr _one, _two;
};

/// An action exactly `times` times over, however long the frames are.
class GActionRepeat final : public GActionInterval {
public:
    GActionRepeat(Ptr act, uint32_t times);

    Ptr Clone() const override { return Repeat(_innerAction->Clone(), _times); }
    bool IsDone() const override { return _total == _times; }
    void StartWithTarget(const Target& go) override;
    void Stop() override;
    void Update(float time) override;

private:
    void FinishRoundsUpTo(uint32_t count);

    Ptr _innerAction;
    uint32_t _times;
    uint32_t _total = 0;  ///< The rounds that are finished.
    bool _actionInstant;
};

/// Starts a timed action again whenever it ends. It goes by steps, so it stands still inside a sequence, a spawn or
/// a repeat, which only hand on progress.
class GActionRepeatForever final : public GActionInterval {
public:
    explicit GActionRepeatForever(std::shared_ptr<GActionInterval> act);

    Ptr Clone() const override { return RepeatForever(_innerAction->Clone()); }
    bool IsDone() const override { return false; }
    void StartWithTarget(const Target& go) override;
    void Step(float dt) override;

private:
    std::shared_ptr<GActionInterval> _innerAction;
};

}  // namespace Fish
