/*
 * Drives the game-module host behind CLRManager with generated probe modules written into a
 * temporary content folder, and judges it mainly by the lines it logs and the errors it throws. A
 * test ships a module, calls StartGame, which loads it, asks it whether it is a release build,
 * hands it its defines and runs its Start, and then forwards frames or reaches members by name.
 * The probe's misbehaviour is switched through environment variables, so they have to be set
 * before the call that should fail. The manager is reached through one shared instance, while the
 * content folder and the log capture belong to the fixture.
 */
#include "shell/logic/CLRManager.h"

#include <gmock/gmock.h>
#include <link.h>

#include "engine/assets/AssetManager.h"
#include "engine/base/Settings.h"
#include "engine/loader/ModuleAbi.h"
#include "modules/ProbeGame.h"
#include "shell/core/Global.h"
#include "shell/logic/AOTGenericReferences.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace Engine;
using namespace Support;
using namespace testing;

namespace {

using Engine::Value;
using Engine::Values;

constexpr const char* Player = "DozaRovi.Player";
// The manager's log spells this pair of flags as "Instance, NonPublic", and the flags 0 as
// "Default".
constexpr int PrivateInstance = 4 | 32;

// Copies the bytes instead of casting a pointer, so the offset needs no alignment. The whole T has
// to lie inside the image.
template <class T>
T ReadAt(const std::string& image, uint64_t offset) {
    T value;
    std::memcpy(static_cast<void*>(&value), image.substr(offset, sizeof value).data(), sizeof value);
    return value;
}

/// The libraries that a shared object asks the system's loader for, as "libc.so", without their versions.
std::vector<std::string> NeededLibraries(const std::string& image) {
    const auto header = ReadAt<ElfW(Ehdr)>(image, 0);
    std::vector<ElfW(Phdr)> segments;
    for (size_t i = 0; i < header.e_phnum; ++i) {
        segments.push_back(ReadAt<ElfW(Phdr)>(image, header.e_phoff + i * sizeof(ElfW(Phdr))));
    }
    // The dynamic section gives its string table as a memory address, while the image here is file
    // content, so the address is translated through the loadable segments. For a segment with
    // p_vaddr 0x2000 and p_offset 0x1000, the address 0x2100 becomes the offset 0x1100. An address
    // below a segment wraps round to a huge unsigned number and so fails the size comparison too.
    const auto offsetOf = [&](ElfW(Addr) address) {
        for (const ElfW(Phdr) & segment : segments) {
            if (segment.p_type == PT_LOAD && address - segment.p_vaddr < segment.p_filesz) {
                return address - segment.p_vaddr + segment.p_offset;
            }
        }
        throw FormatError("The address lies in no segment");
    };
    const auto dynamic = std::ranges::find(segments, PT_DYNAMIC, &ElfW(Phdr)::p_type);
    if (dynamic == segments.end()) throw FormatError("The image has no dynamic section");
    std::vector<ElfW(Dyn)> entries;
    // The section ends with a DT_NULL entry, which is read into the list as well. The check for an
    // empty list keeps back() from being called before the first entry is there.
    for (uint64_t at = dynamic->p_offset; entries.empty() || entries.back().d_tag != DT_NULL; at += sizeof(ElfW(Dyn))) {
        entries.push_back(ReadAt<ElfW(Dyn)>(image, at));
    }
    // The entries are collected first because the string table may be listed behind the libraries
    // whose names it holds.
    const auto strings = std::ranges::find(entries, DT_STRTAB, &ElfW(Dyn)::d_tag)->d_un.d_ptr;
    std::vector<std::string> names;
    for (const ElfW(Dyn) & entry : entries) {
        if (entry.d_tag != DT_NEEDED) continue;
        // Here d_val is an offset within the string table, not an address, so only the table's
        // start goes through offsetOf.
        const std::string name = image.c_str() + offsetOf(strings) + entry.d_un.d_val;
        // "libc.so.6" has ".so" at 4, so its first 7 characters remain: "libc.so".
        names.push_back(name.substr(0, name.find(".so") + 3));
    }
    return names;
}

// Prepares a content folder with probe module 1 and a package opened on it, but starts nothing.
// Tests call StartGame themselves, so they can replace the module or set the probe's switches
// beforehand.
class GameHost : public Test {
protected:
    GameHost() {
        Ship(ProbeGame(1));
        // The number stands where a text belongs, which gives the "canvas" case below its
        // location, /objects/0/name.
        content.Write("Assets/probe_room.json", R"({"objects": [{"name": 5}]})");  // A faulty first scene.
        AssetManager::OpenFolder(Global::FishPackageName, content.Path());
    }

    // Replaces the module's bytes on disk. The running game is not touched until another StartGame
    // succeeds.
    void Ship(const std::string& module) { content.Write(CLRManager::GameAssemblyPath, module); }

    // Looks the method up by name alone, with default flags and no parameter types, so an
    // overloaded name such as "Add" throws AmbiguousMatchError. An empty target calls a static
    // method.
    Value Call(const Value& target, const char* method, const Values& args = {}) {
        return clr.InvokeMethod(target, Player, method, 0, false, false, {}, args);
    }

    /// The lines since the last call.
    std::vector<std::string> NewLines() {
        const auto lines = log.Lines();
        return {lines.begin() + std::exchange(_seenLines, lines.size()), lines.end()};
    }

    CLRManager& clr = CLRManager::Instance();
    TempFolder content;
    LogCapture log;

private:
    size_t _seenLines = 0;
};

TEST_F(GameHost, ChecksDefinesStartsAndOnlyThenForwardsFrames) {
    // No game runs yet, so these two calls must leave no line in front of "Loaded".
    clr.UpdateGame();
    clr.LateUpdateGame();
    EXPECT_TRUE(clr.StartGame());
    clr.UpdateGame();
    clr.LateUpdateGame();
    EXPECT_THAT(NewLines(), ElementsAre("Probe 1: Loaded", "Probe 1: CheckReleaseDLL", "Probe 1: ORVEX_ANDROID",
                                        "Probe 1: ENABLE_PMON", "Probe 1: UPGRADE_PROTOCOL", "Probe 1: Start",
                                        "Probe 1: Update", "Probe 1: LateUpdate"));
}

TEST_F(GameHost, GivesNoFramesToAModuleThatIsNoReleaseBuild) {
    ASSERT_TRUE(clr.StartGame());
    // Reads the first start's lines away, so that the expectation below covers the second start
    // alone.
    NewLines();
    Ship(ProbeGame(2));
    setenv(ProbeIsDebugBuild, "1", 1);

    // The refused module gets as far as CheckReleaseDLL. It receives no defines and no Start, and
    // the frames still go to probe 1, which was running before.
    EXPECT_FALSE(clr.StartGame());
    clr.UpdateGame();
    clr.LateUpdateGame();
    EXPECT_THAT(NewLines(),
                ElementsAre("Probe 2: Loaded", "Probe 2: CheckReleaseDLL", EndsWith(" : 请使用Release版本程序集！"),
                            "Probe 1: Update", "Probe 1: LateUpdate"));
}

TEST_F(GameHost, RunsTheNewCodeAfterAnotherStartWhileOldObjectsLiveOn) {
    // Reads the same number through a field, a property and a method, since a lookup remembered
    // from the old module could survive in one of the three and not in the others.
    const auto editions = [&] {
        return Values{clr.GetFieldValue({}, Player, "Edition", 0, false),
                      clr.GetPropertyValue({}, Player, "StaticEdition", 0, false), Call({}, "GetEdition")};
    };
    ASSERT_TRUE(clr.StartGame());
    EXPECT_THAT(editions(), Each(Value(1)));
    const auto* oldType = clr.GetType(Player, false).As<const Type*>();

    Ship(ProbeGame(2));
    ASSERT_TRUE(clr.StartGame());
    EXPECT_THAT(editions(), Each(Value(2)));
    // The type pointer was taken before the second start. The first module's code and type data
    // therefore have to stay loaded after they are replaced, or this call would run into freed
    // memory.
    EXPECT_EQ(oldType->FindMethod("GetEdition")->Invoke({}, {}), Value(1));
}

TEST_F(GameHost, RunsNothingOfBytesThatAreNoModuleOfThisVersionOrOfTheseHeadersAndSaysWhyInTheLoadersWords) {
    const std::string sound = ProbeGame(1);
    const ModuleAbi::Note note;
    // Finds the module's ABI note by searching the image for the bytes of a default-constructed
    // one.
    const size_t noteAt = sound.find(std::string_view(reinterpret_cast<const char*>(&note), sizeof note));
    ASSERT_NE(noteAt, sound.npos);
    std::string foreign = sound;
    // Changes a single byte of the version and leaves the rest of the module sound, so that
    // nothing but the version check can refuse it.
    ++foreign.at(noteAt + offsetof(ModuleAbi::Note, AbiVersion));
    // An empty file is blamed on the module's path, all other bytes on the module's entry name.
    // The 5000 bytes still begin with a valid header, so they count as cut short and not as
    // foreign content. The test's own executable is a proper image that lacks the entry function.
    const struct {
        std::string bytes;
        std::string entryPoint;
        std::string error;
    } cases[] = {
        {"", CLRManager::GameAssemblyPath, "程序集为空！"},
        {"<html>Please log in</html>", ModuleAbi::EntryName,
         "the game module cannot be loaded: it is no shared object"},
        {sound.substr(0, 5000), ModuleAbi::EntryName, "the game module cannot be loaded: it is cut short"},
        {Files::ReadText("/proc/self/exe"), ModuleAbi::EntryName, "tideshell_add_game_module"},
        {foreign, ModuleAbi::EntryName, "ABI version"},
        {ProbeGame(3), ModuleAbi::EntryName,
         "the game module cannot be loaded: it was built against other headers than this app's: "
         "rebuild it against this app's SDK"},
        {ProbeGame(4), ModuleAbi::EntryName, "libprobe_missing.so: cannot open shared object file"},
    };
    for (const auto& [bytes, entryPoint, error] : cases) {
        Ship(bytes);
        try {
            clr.StartGame();
            ADD_FAILURE() << "started with " << error;
        } catch (const GameStartError& failure) {
            EXPECT_EQ(failure.EntryPoint, entryPoint);
            EXPECT_THAT(failure.what(), HasSubstr(error));
        }
        clr.UpdateGame();
        EXPECT_THAT(NewLines(), IsEmpty()) << "the caller writes the one line: " << error;
        // A refused module must not leave its types behind for lookups by name.
        EXPECT_EQ(FindType("DozaRovi.Greeter"), nullptr) << error;
    }
}

TEST_F(GameHost, LogsWhatTheGamesFrameMethodsThrowByTheirNamesAndGoesOnCallingThem) {
    ASSERT_TRUE(clr.StartGame());
    NewLines();
    // The variable names the one method that throws, yet both are called in each round, so a
    // failure in Update must not keep LateUpdate from running.
    for (const char* method : {"Update", "LateUpdate"}) {
        setenv(ProbeFrameFails, method, 1);
        EXPECT_NO_THROW(clr.UpdateGame());
        EXPECT_NO_THROW(clr.LateUpdateGame());
        EXPECT_THAT(log.Errors(),
                    Contains(fmt::format("DozaRovi.Main.{} failed: The probe fails in {}", method, method)));
    }
    unsetenv(ProbeFrameFails);
    // Update ran once per round, and the probe logs before it throws. Two lines therefore prove
    // that the call after the failure still reached the game.
    EXPECT_THAT(NewLines(), Contains(HasSubstr("Probe 1: Update")).Times(2));
}

TEST_F(GameHost, NamesTheEntryPointAtWhichTheGameFailedToStartAndAWayOutThatFitsTheCause) {
    const auto failure = [&] {
        try {
            clr.StartGame();
        } catch (const GameStartError& error) {
            return error;
        }
        return GameStartError("", "none", "");
    };
    Settings::Overlay({{"game", {{"probe", {{"level", "high"}}}}}});
    // The reason is matched against what() and the way out against WayOut. Faults in settings or
    // content must send the reader to those and not mention the game's class, whereas a wrong
    // signature must be answered with the declaration that is wanted.
    const struct {
        const char *fails, *wrongSignature, *entryPoint;
        Matcher<std::string> reason, wayOut;
    } cases[] = {
        {"throw", "", "Start", "unknown exception (int)",
         AllOf(HasSubstr("DozaRovi.Main.Start"), HasSubstr("the module"))},
        {"setting", "", "Start", AllOf(HasSubstr("\"game.probe.level\""), HasSubstr("\"high\"")),
         AllOf(HasSubstr("\"game.probe.level\""), HasSubstr("settings"), Not(HasSubstr("DozaRovi")))},
        {"scene", "", "Start", HasSubstr("no_room"),
         AllOf(HasSubstr("\"no_room\" in FishPackage"), HasSubstr("content"), Not(HasSubstr("DozaRovi")))},
        {"canvas", "", "Start", HasSubstr("probe_room.json: at /objects/0/name"),
         AllOf(HasSubstr("Assets/probe_room.json"), HasSubstr("content"), Not(HasSubstr("DozaRovi")))},
        {"", "Start", "Start", AllOf(HasSubstr("static void Start(int)"), HasSubstr("static void Start()")),
         HasSubstr("static void Start()")},
        {"", "CheckReleaseDLL", "CheckReleaseDLL",
         AllOf(HasSubstr("static int CheckReleaseDLL()"), HasSubstr("static bool CheckReleaseDLL()")),
         HasSubstr("static bool CheckReleaseDLL()")},
        {"", "SetOrvexDefine", "SetOrvexDefine",
         AllOf(HasSubstr("as void SetOrvexDefine(std::string)"), HasSubstr("static void SetOrvexDefine(std::string)")),
         HasSubstr("static void SetOrvexDefine(std::string)")},
    };
    for (const auto& [fails, wrongSignature, entryPoint, reason, wayOut] : cases) {
        // Both variables are set in every pass, if need be to an empty text, so that no case
        // inherits the failure of the one before.
        setenv(ProbeStartFails, fails, 1);
        setenv(ProbeWrongSignature, wrongSignature, 1);
        const GameStartError error = failure();
        EXPECT_EQ(error.EntryPoint, fmt::format("DozaRovi.Main.{}", entryPoint)) << fails << wrongSignature;
        EXPECT_THAT(error.what(), AllOf(reason, Not(HasSubstr("no public static method")))) << fails << wrongSignature;
        EXPECT_THAT(error.WayOut, wayOut) << fails << wrongSignature;
    }
    unsetenv(ProbeWrongSignature);
    clr.UpdateGame();
    EXPECT_THAT(NewLines(), Not(Contains(HasSubstr("Update"))));

    // A missing file is reported under its path, and bytes that are no module under the entry
    // name.
    std::filesystem::remove(content.Path() / CLRManager::GameAssemblyPath);
    EXPECT_EQ(failure().EntryPoint, CLRManager::GameAssemblyPath);
    Ship("No module");
    EXPECT_EQ(failure().EntryPoint, ModuleAbi::EntryName);
}

TEST_F(GameHost, LetsNoSceneReachTheTypesOfAModuleThatIsNoReleaseBuild) {
    setenv(ProbeIsDebugBuild, "1", 1);
    EXPECT_FALSE(clr.StartGame());
    // The module was loaded in order to be asked, but its types must stay out of reach both for
    // scenes, through FindType, and for lookups through the manager.
    EXPECT_EQ(FindType("DozaRovi.Greeter"), nullptr);
    EXPECT_EQ(clr.GetType("DozaRovi.Greeter", false), Value(false));

    unsetenv(ProbeIsDebugBuild);
    EXPECT_TRUE(clr.StartGame());
    EXPECT_NE(FindType("DozaRovi.Greeter"), nullptr);
}

TEST(AOTGenericReferences, NamesEveryLibraryThatAModuleIsLinkedAgainst) {
    const std::vector<std::string> needed = NeededLibraries(ProbeGame(1));
    // An empty list would pass the subset check below, so one library that must be there is
    // checked first.
    EXPECT_THAT(needed, Contains("libtideshell.so"));
    EXPECT_THAT(needed, IsSubsetOf(AOTGenericReferences::PatchedAOTAssemblyList));
}

TEST_F(GameHost, ReachesMembersOfTheGameAndOfTheHostByName) {
    ASSERT_TRUE(clr.StartGame());
    const Value player = Call({}, "Create");
    EXPECT_TRUE(clr.SetFieldValue(player, Player, "Coins", 7, 0, false));
    // As flags, -1 has every bit set, and the public instance field is found with it too.
    EXPECT_EQ(clr.GetFieldValue(player, Player, "Coins", -1, false), Value(7));
    EXPECT_TRUE(clr.SetPropertyValue(player, Player, "Name", "Ann", 0, false));
    EXPECT_EQ(clr.GetPropertyValue(player, Player, "Name", 0, false), Value("Ann"));

    // The last argument picks the side to search: true for the host's own types, false for the
    // game's. The two lookups below ask the wrong side and get false.
    EXPECT_TRUE(clr.SetFieldValue({}, "Global", "lang", "EN", 0, true));
    EXPECT_EQ(Global::lang, "EN");
    EXPECT_EQ(clr.GetType("Global", false), Value(false));
    EXPECT_EQ(clr.GetType(Player, true), Value(false));
}

TEST_F(GameHost, AnswersAMissWithFalseAndRemembersOnlyHits) {
    EXPECT_EQ(Call({}, "Create"), Value(false));
    EXPECT_THAT(NewLines(), ElementsAre("not found class DozaRovi.Player"));
    ASSERT_TRUE(clr.StartGame());
    const Value player = Call({}, "Create");
    NewLines();

    EXPECT_EQ(clr.GetFieldValue(player, Player, "_name", 0, false), Value(false));
    // Name is public, so flags that ask for non-public members miss it.
    EXPECT_FALSE(clr.SetPropertyValue(player, Player, "Name", "Ann", PrivateInstance, false));
    EXPECT_EQ(Call(player, "Jump"), Value(false));
    EXPECT_THAT(NewLines(), ElementsAre("not found class field DozaRovi.Player _name Default",
                                        "not found class property DozaRovi.Player Name Instance, NonPublic",
                                        "not found class method DozaRovi.Player Jump Default"));

    // _name was missed above with the flags 0 and is found here with fitting ones. The same flags
    // 0 then succeed on the next line, because the hit is remembered for the name, whereas the
    // earlier miss was not.
    EXPECT_TRUE(clr.SetFieldValue(player, Player, "_name", "Bo", PrivateInstance, false));
    EXPECT_EQ(clr.GetFieldValue(player, Player, "_name", 0, false), Value("Bo"));
}

TEST_F(GameHost, KeepsOverloadsApartAndThrowsOnAWrongCall) {
    ASSERT_TRUE(clr.StartGame());
    const Value player = Call({}, "Create");
    // Passing true along with a type list picks the overload by its parameter types.
    const auto add = [&](const Value& target, std::type_index type, const Values& args) {
        return clr.InvokeMethod(target, Player, "Add", 0, false, true, {type}, args);
    };
    EXPECT_EQ(add(player, typeid(int), {3}), Value("3 coins"));
    EXPECT_EQ(add(player, typeid(std::string), {"net"}), Value("a net"));
    // There is no overload for float, and none is chosen by conversion: the answer is false, as
    // for any other miss.
    EXPECT_EQ(add(player, typeid(float), {1.0f}), Value(false));

    // From here on the method's name exists, so a bad call throws where a miss would answer false:
    // no overload chosen, no target, a target of the wrong type, a missing argument and one of the
    // wrong type. The last line shows that the game's own exception arrives with its type intact.
    EXPECT_THROW(Call(player, "Add", {1}), AmbiguousMatchError);
    EXPECT_THROW(add({}, typeid(int), {1}), NullReferenceError);
    EXPECT_THROW(add("no player", typeid(int), {1}), InvalidCastError);
    EXPECT_THROW(add(player, typeid(int), {}), ArgumentError);
    EXPECT_THROW(add(player, typeid(int), {"one"}), InvalidCastError);
    EXPECT_THROW(Call(player, "Fail"), IoError);
}

}  // namespace
