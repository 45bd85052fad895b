/*
 * Checks the state machine's order of calls and its refusals, and the order in which the message
 * bus calls its listeners. The stages write each callback with their own number into a Journal
 * that the machine hands back as its owner, so a whole run is compared as one list. The bus test
 * collects what its listeners hear in the same kind of list.
 */
#include "engine/kit/StateMachine.h"

#include <gmock/gmock.h>

#include "engine/kit/MessageBus.h"
#include "support/LogCapture.h"

using namespace Engine;
using namespace testing;

using Journal = std::vector<std::string>;

/// State 1 moves on to state 2 from inside its entry.
template <int Number>
struct Stage final : IStateNode {
    void OnCreate(StateMachine& owner) override { machine = &owner; }
    void OnUpdate() override { Note("update"); }
    void OnLateUpdate() override { Note("late"); }
    void OnExit() override { Note("exit"); }
    void OnEnter() override {
        Note("enter");
        // The change happens within this call, so "exit1" and "enter2" are in the journal before
        // the entry of stage 1 returns.
        if (Number == 1) machine->ChangeState<Stage<2>>();
    }

    void Note(const std::string& step) { machine->Owner<Journal>().push_back(step + std::to_string(Number)); }

    StateMachine* machine = nullptr;
};

TEST(StateMachine, ChangesAtOnceFromInsideAnEntryAndIntoTheSameState) {
    Journal journal;
    StateMachine machine(journal);
    machine.AddNode<Stage<1>>();
    machine.AddNode<Stage<2>>();
    // An update before Run reaches no node, which is why the journal begins with "enter1".
    machine.Update();

    machine.Run("Stage<1>");
    EXPECT_EQ(machine.PreviousNode(), "Stage<1>");
    machine.Update();
    // Changing to the node that is already current still leaves and enters it, giving "exit2" and
    // "enter2".
    machine.ChangeState(machine.CurrentNode());
    machine.LateUpdate();
    EXPECT_THAT(journal, ElementsAre("enter1", "exit1", "enter2", "update2", "exit2", "enter2", "late2"));
}

TEST(StateMachine, RefusesUnknownAndRepeatedNodes) {
    const Support::LogCapture log;
    Journal journal;
    StateMachine machine(journal);
    machine.AddNode<Stage<2>>();
    machine.AddNode<Stage<2>>();
    EXPECT_THROW(machine.Run("Nowhere"), InvalidOperationError);

    machine.Run("Stage<2>");
    machine.ChangeState("Nowhere");
    EXPECT_THROW(machine.ChangeState(""), ArgumentError);
    EXPECT_THAT(journal, ElementsAre("enter2"));
    // The second AddNode and the change to an unknown name are logged, while Run with an unknown
    // name and a change to an empty one throw.
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("Stage<2>"), HasSubstr("Nowhere")));
}

TEST(MessageBus, CallsTheListenersOfAClassNewestFirstAndSkipsThoseRemovedMeanwhile) {
    struct Ping : IEventMessage {};
    struct Pong : IEventMessage {};
    Journal heard;
    EventGroup oldest, removed, newest;
    oldest.AddListener<Ping, Pong>([&](const IEventMessage&) { heard.push_back("oldest"); });
    removed.AddListener<Ping>([&](const IEventMessage&) { heard.push_back("removed"); });
    newest.AddListener<Ping>([&](const IEventMessage&) {
        heard.push_back("newest");
        removed.RemoveAllListeners();
    });

    MessageBus::Send(Ping());
    MessageBus::Send(Pong());
    // The newest listener removes the middle one before its turn, so Ping is heard by two, and
    // Pong by the oldest alone.
    EXPECT_THAT(heard, ElementsAre("newest", "oldest", "oldest"));
}
