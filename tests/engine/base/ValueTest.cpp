/*
 * Checks the small types that carry data between parts of the engine: Value, Ref, Event, and the
 * JSON and text helpers. A Value is read back with As, which throws when the type does not fit.
 * Refs and events are tried with targets that are destroyed while still referred to, which must be
 * noticed and not followed.
 */
#include "engine/base/Value.h"

#include "engine/base/Delegate.h"
#include "engine/base/Json.h"
#include "engine/base/Text.h"
#include "support/Matchers.h"

using namespace Engine;
using testing::ElementsAre;

namespace {

// Notes the sounds it hears in order, so that a test can tell which calls reached it.
struct Animal : Object {
    void Hear(int sound) { heard.push_back(sound); }
    std::vector<int> heard;
};
struct Shark : Animal {};

}  // namespace

TEST(Value, WidensNumbersButNeverNarrowsOrParses) {
    EXPECT_EQ(Value(7).As<int64_t>(), 7);
    EXPECT_EQ(Value(7).As<float>(), 7);
    EXPECT_EQ(Value(0.5f).As<double>(), 0.5);
    EXPECT_THROW(Value(int64_t{7}).As<int>(), InvalidCastError);
    EXPECT_THROW(Value(0.5).As<float>(), InvalidCastError);
    EXPECT_THROW(Value("7").As<int>(), InvalidCastError);
    EXPECT_THROW(Value().As<bool>(), InvalidCastError);
    EXPECT_NE(Value(1), Value(true));
}

TEST(Value, HoldsObjectsByTheirOwnClassAndBoxesTheRest) {
    auto shark = std::make_shared<Shark>();
    // The Value is made from a reference to the base class, yet it can be read as a Shark, since
    // the object's own class decides.
    const Value weak = Ref<Animal>(*shark);
    EXPECT_EQ(weak.As<Ref<Shark>>().Get(), shark.get());
    EXPECT_EQ(weak, Value(shark));
    EXPECT_EQ(Value(shark).As<std::shared_ptr<Animal>>(), shark);
    EXPECT_THROW(Value(std::make_shared<Animal>()).As<Ref<Shark>>(), InvalidCastError);
    shark.reset();
    // The reference still casts after the object's death; it is merely empty.
    EXPECT_FALSE(weak.As<Ref<Shark>>());

    EXPECT_EQ(Value(Vector2(1, 2)), Value(Vector2(1, 2)));
    EXPECT_EQ(Value(ParseJson(R"({"a": 1})")).As<Json>()["a"], 1);
}

TEST(Format, WritesEachKindOfArgument) {
    // Arguments are picked by number, null writes nothing, F1 rounds 2.26 to 2.3, and a doubled
    // brace writes one.
    EXPECT_EQ(Format("{1} {0} {2}|{3}| {4:F1} {{{5}}}", true, "text", 0.1f, nullptr, 2.26, Vector2(1, 2)),
              "text True 0.1|| 2.3 {(1.00, 2.00)}");
    EXPECT_THROW(Format("{1}", 0), FormatError);
    EXPECT_THROW(Format("{0", 0), FormatError);
}

TEST(Ref, KeepsItsIdentityAfterDeathAndThrowsOnUse) {
    auto first = std::make_unique<Animal>();
    auto second = std::make_unique<Animal>();
    const Ref<Animal> a = *first, b = *second;
    const std::unordered_set<Ref<Animal>> set{a};
    first.reset();
    second.reset();
    EXPECT_FALSE(a);
    EXPECT_NE(a, b);
    // The hash must not change when the object dies, or the set would look in the wrong bucket.
    EXPECT_TRUE(set.contains(a));
    EXPECT_THROW(a->Hear(1), NullReferenceError);
}

TEST(Event, FindsListenersAgainAndSkipsDestroyedTargets) {
    Animal stays, leaves;
    auto dies = std::make_unique<Animal>();
    Event<int> sound;
    // The one that dies is first, so a call that stopped at it would leave out the listener that
    // stays.
    for (Animal* animal : {dies.get(), &leaves, &stays}) {
        sound.Add({animal, &Animal::Hear});
    }
    sound(1);
    dies.reset();
    sound.Remove({&leaves, &Animal::Hear});
    sound(2);
    EXPECT_THAT(leaves.heard, ElementsAre(1));
    EXPECT_THAT(stays.heard, ElementsAre(1, 2));
}

TEST(Event, MayBeChangedOrDestroyedByItsListeners) {
    Animal removed, added;
    auto sound = std::make_unique<Event<int>>();
    // Round 1 removes a listener before its turn and adds one that waits for the next round. Round
    // 2 reaches the added one. Round 3 destroys the event during the call, so nobody after this
    // listener hears 3.
    sound->Add([&](int round) {
        if (round == 3) return sound.reset();
        sound->Remove({&removed, &Animal::Hear});
        if (round == 1) sound->Add({&added, &Animal::Hear});
    });
    sound->Add({&removed, &Animal::Hear});
    for (const int round : {1, 2, 3}) {
        (*sound)(round);
    }
    EXPECT_THAT(removed.heard, ElementsAre());
    EXPECT_THAT(added.heard, ElementsAre(2));
}

TEST(Json, RefusesEndlessNestingButNotBracketsInTexts) {
    const std::string deep = std::string(32000, '[') + std::string(32000, ']');
    EXPECT_THROW(ParseJson(deep), FormatError);
    EXPECT_FALSE(TryParseJson(deep));
    // The text opens with an escaped quote; taken for the end of the string, it would make the
    // brackets count as nesting.
    EXPECT_TRUE(TryParseJson("\"\\\"" + deep + "\""));
}

TEST(Text, RepairsUtf8EvenWhenCutShort) {
    // FF is never valid in UTF-8, and E9 B1 are the first two of a character's three bytes; the
    // cut pair becomes one replacement mark, not two.
    EXPECT_EQ(RepairUtf8("a\xFF鱼\xE9\xB1"), "a\uFFFD鱼\uFFFD");
}
