/*
 * Combines actions into sequences, spawns and repeats, which pass their own progress on to the
 * inner actions as progress from 0 to 1. Longer lists are nested as pairs, so a sequence or spawn
 * handles just two actions. Running an inner action can leave the outer one without a target, so
 * `target` is tested again before anything more is run or started.
 */
#include "shell/action/CompositeActions.h"

#include <numeric>

using namespace Engine;

namespace Fish {
namespace {

using Ptr = GAction::Ptr;

/// The partner of an action that is alone in its list.
class Filler final : public GAction {
    Ptr Clone() const override { return std::make_shared<Filler>(); }
};

float DurationOf(const Ptr& action) {
    // The constructors call this for their base, which is initialised before their members, so
    // null is rejected and the duration read before the pointer is moved away.
    if (!action) throw ArgumentError("A sequence, spawn or repeat cannot hold a null action");
    return action->duration;
}

Ptr NestInPairs(const std::vector<Ptr>& values, Ptr (*pair)(Ptr, Ptr)) {
    if (values.empty()) throw ArgumentError("A sequence or spawn needs at least one action");
    if (values.size() == 1) return pair(values.front(), std::make_shared<Filler>());
    // Folds from the left: a, b, c becomes pair(pair(a, b), c).
    return std::accumulate(values.begin() + 1, values.end(), values.front(), pair);
}

Ptr PaddedTo(float duration, Ptr action) {
    const float rest = duration - action->duration;
    // In a spawn of 1 and 3 seconds, the shorter action becomes a sequence of itself and a delay
    // of 2, so both halves can take the same progress.
    return rest > 0 ? GActionSequence::CreateWithTwoActions(std::move(action), GAction::DelayTime(rest)) : action;
}

}  // namespace

GActionSequence::GActionSequence(Ptr actionOne, Ptr actionTwo)
    : GActionInterval(DurationOf(actionOne) + DurationOf(actionTwo)),
      actions{std::move(actionOne), std::move(actionTwo)} {}

Ptr GActionSequence::Create(const std::vector<Ptr>& values) {
    return NestInPairs(values, CreateWithTwoActions);
}

Ptr GActionSequence::CreateWithTwoActions(Ptr actionOne, Ptr actionTwo) {
    return Ptr(new GActionSequence(std::move(actionOne), std::move(actionTwo)));
}

void GActionSequence::StartWithTarget(const Target& go) {
    GActionInterval::StartWithTarget(go);
    last = None;
    // The progress at which the second action takes over: 0.25 for 1 and 3 seconds.
    split = actions[0]->duration / duration;
}

void GActionSequence::Stop() {
    if (last != None) actions[last]->Stop();
    GActionInterval::Stop();
}

void GActionSequence::Update(float time) {
    const int32_t found = time < split ? 0 : 1;
    const float from = found == 0 ? 0 : split;
    const float to = found == 0 ? split : 1;

    // LeaveFor still needs the old `last`, which is therefore updated at the very end.
    if (found != last) LeaveFor(found);
    if (!target || (found == last && actions[found]->IsDone())) return;
    if (found != last) actions[found]->StartWithTarget(target);
    // With a split of 0.25, progress 0.1 gives the first action 0.4, and 0.5 gives the second a
    // third. An instant second action has an empty span from 1 to 1 and gets 1 instead of a
    // division by zero.
    actions[found]->Update(from == to ? 1 : (time - from) / (to - from));
    last = found;
}

/// Puts the other action in the state that it has at the split, also when one frame has leapt over all of it.
void GActionSequence::LeaveFor(int32_t found) {
    GAction& other = *actions[1 - found];
    // Nothing has run yet. Starting in the first action leaves nothing to settle; starting in the
    // second means the first was leapt over, so it is started, finished and stopped here.
    if (last == None) {
        if (found == 0) return;
        other.StartWithTarget(target);
    }
    // Going back from the second action to the first resets the second to progress 0.
    other.Update(found == 0 ? 0 : 1);
    other.Stop();
}

// A spawn's duration is never 0, so an instant action always ends up in a sequence, which runs it once only.
GActionSpawn::GActionSpawn(Ptr actionOne, Ptr actionTwo)
    : GActionInterval(std::max(DurationOf(actionOne), DurationOf(actionTwo))),
      _one(PaddedTo(duration, std::move(actionOne))),
      _two(PaddedTo(duration, std::move(actionTwo))) {}

Ptr GActionSpawn::Create(const std::vector<Ptr>& values) {
    return NestInPairs(values, CreateWithTwoActions);
}

Ptr GActionSpawn::CreateWithTwoActions(Ptr actionOne, Ptr actionTwo) {
    return Ptr(new GActionSpawn(std::move(actionOne), std::move(actionTwo)));
}

void GActionSpawn::StartWithTarget(const Target& go) {
    GActionInterval::StartWithTarget(go);
    _one->StartWithTarget(go);
    _two->StartWithTarget(go);
}

void GActionSpawn::Stop() {
    _one->Stop();
    _two->Stop();
    GActionInterval::Stop();
}

void GActionSpawn::Update(float time) {
    _one->Update(time);
    if (target) _two->Update(time);
}

GActionRepeat::GActionRepeat(Ptr act, uint32_t times)
    : GActionInterval(DurationOf(act) * static_cast<float>(times)),
      _innerAction(std::move(act)),
      _times(times),
      _actionInstant(dynamic_cast<GActionInstant*>(_innerAction.get()) != nullptr) {}

void GActionRepeat::StartWithTarget(const Target& go) {
    GActionInterval::StartWithTarget(go);
    _total = 0;
    if (_times > 0) _innerAction->StartWithTarget(go);
}

void GActionRepeat::Stop() {
    _innerAction->Stop();
    GActionInterval::Stop();
}

void GActionRepeat::Update(float time) {
    // An instant action has no partial progress, so all its rounds run at the first progress above
    // 0.
    if (_actionInstant) return FinishRoundsUpTo(time > 0 ? _times : 0);

    // Counted from the progress alone, so that no rounding adds up and progress 1 is exactly the last round's end.
    const double rounds = static_cast<double>(Clamp01(time)) * _times;
    // With 4 rounds, progress 0.6 makes 2.4: two rounds are finished and the third gets 0.4.
    FinishRoundsUpTo(static_cast<uint32_t>(rounds));
    // Finished rounds are not undone if the progress falls back; the negative difference is then
    // clamped to 0.
    if (target && !IsDone()) _innerAction->Update(Clamp01(static_cast<float>(rounds - _total)));
}

void GActionRepeat::FinishRoundsUpTo(uint32_t count) {
    while (target && _total < count) {
        _innerAction->Update(1);
        _innerAction->Stop();
        // The last round is not followed by another start, so the inner action ends up stopped.
        if (++_total < _times && target) _innerAction->StartWithTarget(target);
    }
}

GActionRepeatForever::GActionRepeatForever(std::shared_ptr<GActionInterval> act) : _innerAction(std::move(act)) {
    if (!_innerAction) throw ArgumentError("Only a timed action can be repeated for ever");
}

void GActionRepeatForever::StartWithTarget(const Target& go) {
    GActionInterval::StartWithTarget(go);
    _innerAction->StartWithTarget(go);
}

void GActionRepeatForever::Step(float dt) {
    GActionInterval& inner = *_innerAction;
    inner.Step(dt);
    if (!inner.IsDone() || !target) return;

    float diff = inner.elapsed - inner.duration;
    // The overshoot carries over into the next round, less any whole rounds: with a duration of 2,
    // an elapsed time of 2.3 leaves 0.3, and 7 leaves 5, cut to 1.
    if (diff > inner.duration) diff = std::fmod(diff, inner.duration);
    inner.StartWithTarget(target);
    inner.Step(0);
    if (target) inner.Step(diff);
}

}  // namespace Fish
