/*
 * Checks the reflection layer on two small classes: reading, writing and calling members by name,
 * filtering them by flags, choosing overloads, and undoing a failed registration. The
 * ENGINE_REFLECT blocks describe the classes to the registry, and the fixture looks up the crab's
 * type there and creates an object from it. The last test builds registration lists by hand to
 * make one fail.
 */
#include "engine/reflect/Reflect.h"

#include <gmock/gmock.h>

using namespace Engine;

namespace Zoo {

struct Creature : Object {
    int Legs = 4;
    static inline int Population = 0;
};

class Crab : public Creature {
public:
    float Size() const { return _size; }
    void SetSize(float size) { _size = size; }
    std::string Pinch(int times) { return std::string(times, 'x'); }
    std::string Pinch(const std::string& whom) { return "ouch, " + whom; }
    // Takes one object by reference and one by Ref, so that a call has to convert the same
    // argument in both ways.
    static bool IsSame(const Creature& a, Ref<Creature> b) { return &a == b.Get(); }

private:
    // Lets the registration below name the private field `_size`, which it could not reach from
    // outside otherwise.
    ENGINE_REFLECTABLE;
    float _size = 1;
};

}  // namespace Zoo

ENGINE_REFLECT(Zoo::Creature) {
    type.Field("Legs", &Zoo::Creature::Legs).Field("Population", &Zoo::Creature::Population);
}

ENGINE_REFLECT(Zoo::Crab) {
    using Zoo::Crab;
    // Base links the crab to its parent, through which "Legs" is found. The casts choose one Pinch
    // each, because the bare name would be ambiguous.
    type.Base<Zoo::Creature>()
        .PrivateField("_size", &Crab::_size)
        .Property("Size", &Crab::Size, &Crab::SetSize)
        .Method("Pinch", static_cast<std::string (Crab::*)(int)>(&Crab::Pinch))
        .Method("Pinch", static_cast<std::string (Crab::*)(const std::string&)>(&Crab::Pinch))
        .Method("IsSame", &Crab::IsSame);
}

class Reflection : public testing::Test {
protected:
    const Type& type = *FindType("Zoo.Crab");
    // Declared after `type`, because members are initialized in order and this one uses it.
    std::shared_ptr<Object> crab = type.Create();
};

TEST_F(Reflection, ReachesOwnInheritedAndStaticMembers) {
    type.FindField("Legs")->Set(crab, 10);
    // An int is accepted for a float property; the private field then reads 3.0f.
    type.FindProperty("Size")->Set(crab, 3);
    // A static member needs no object, hence the empty one. The value stays set after the test, as
    // the field is shared by the whole program.
    FindType("Zoo.Creature")->FindField("Population")->Set({}, 5);

    EXPECT_EQ(static_cast<Zoo::Crab&>(*crab).Legs, 10);
    EXPECT_EQ(type.FindField("_size", BindingFlags::Any)->Get(crab), Value(3.0f));
    EXPECT_EQ(Zoo::Creature::Population, 5);
    EXPECT_EQ(type.FindMethod("IsSame")->Invoke({}, {crab, crab}), Value(true));
}

TEST_F(Reflection, ShowsOnlyWhatTheFlagsAskFor) {
    using enum BindingFlags;
    EXPECT_FALSE(type.FindField("_size"));
    // The field belongs to an object, so asking for static members leaves it out even with
    // NonPublic.
    EXPECT_FALSE(type.FindField("_size", NonPublic | Static));
    EXPECT_TRUE(type.FindField("_SIZE", NonPublic | Instance | IgnoreCase));
    // The field is inherited from Creature, and DeclaredOnly leaves out what the type did not
    // declare itself.
    EXPECT_FALSE(type.FindField("Legs", Default | DeclaredOnly));
    EXPECT_FALSE(type.FindField("Population"));
    // Inherited static members appear only when FlattenHierarchy is added.
    EXPECT_TRUE(type.FindField("Population", Default | FlattenHierarchy));
}

TEST_F(Reflection, PicksOverloadsByParameterTypesAndRefusesWrongCalls) {
    // Two methods share the name, so it does not suffice without parameter types.
    EXPECT_THROW(type.FindMethod("Pinch"), AmbiguousMatchError);
    const std::type_index text[] = {typeid(std::string)};
    const Method& pinch = *type.FindMethod("Pinch", BindingFlags::Default, text);
    EXPECT_EQ(pinch.Invoke(crab, {"you"}), Value("ouch, you"));

    EXPECT_THROW(pinch.Invoke(crab, {}), ArgumentError);
    EXPECT_THROW(pinch.Invoke(crab, {2}), InvalidCastError);
    EXPECT_THROW(pinch.Invoke({}, {"you"}), NullReferenceError);
    // The object is a Creature but no Crab, so it is refused although the argument fits.
    EXPECT_THROW(pinch.Invoke(std::make_shared<Zoo::Creature>(), {"you"}), InvalidCastError);
}

namespace Zoo {

struct Eel {};
struct Squid {};

}  // namespace Zoo

TEST(TypeRegistry, LeavesNothingOfAModuleThatFailsHalfwayThroughRegistering) {
    // A list runs from its last registration to its first, so the squid is registered before the eel fails.
    const TypeRegistration* list = nullptr;
    const TypeRegistration eel(list, "Zoo::Eel", typeid(Zoo::Eel), [](Type&) { throw FormatError("The eel slips"); });
    const TypeRegistration squid(list, "Zoo::Squid", typeid(Zoo::Squid), [](Type&) {});
    EXPECT_THROW(TypeRegistry::AddModule(list), FormatError);
    EXPECT_EQ(FindType("Zoo.Squid"), nullptr);
    // The type is looked up by name and by type index, since an entry left behind in either would
    // be a remnant.
    EXPECT_EQ(FindType(typeid(Zoo::Squid)), nullptr);

    const TypeRegistration* again = nullptr;
    const TypeRegistration squidAgain(again, "Zoo::Squid", typeid(Zoo::Squid), [](Type&) {});
    const TypeRegistry& module = TypeRegistry::AddModule(again);
    // Registering the same class again succeeds, so the failed attempt does not block a later one.
    EXPECT_EQ(FindType("Zoo.Squid"), module.Find("Zoo.Squid"));
}
