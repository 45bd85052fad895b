/*
 * Checks what the engine keeps on disk: settings files, preferences and the data folder they live
 * in. Settings are loaded from files in a temporary folder and laid over those already there,
 * while preferences are read from and saved to prefs.json under Paths::Data(). The later tests
 * look at file modes, locks and leftover temporary files through POSIX calls, so they change state
 * of the whole process, such as the umask, and put it back.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/base/Preferences.h"
#include "engine/base/Settings.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace Engine;
using testing::AllOf, testing::ElementsAre, testing::Field, testing::HasSubstr, testing::Property, testing::Throws,
    testing::ThrowsMessage;

TEST(Settings, AreOverlaidKeyByKey) {
    const Support::TempFolder folder;
    Settings::Load(folder.Write("local.json", R"({"hosts": {"cdn": "http://127.0.0.1:9"}})"));
    // The file gives only the cdn host, so the app host must keep the value it had before the
    // load.
    EXPECT_EQ(Settings::ExpandHosts("${hosts.cdn}/a ${hosts.app}"), "http://127.0.0.1:9/a https://app.example.com");
}

TEST(Settings, KeepAGamesOwnSettingsOfAnyShapeUnderGame) {
    const Support::TempFolder folder;
    Settings::Load(folder.Write("game.json", R"({"game": {"reef": {"fish": 12, "names": ["a"]}, "night": true}})"));
    Settings::Overlay(ParseJson(R"({"game": {"reef": {"fish": 30, "depth": 2.5}}})"));
    // Objects are merged at every depth here: fish goes from 12 to 30, depth is added, and names
    // stays although the overlay does not mention it.
    EXPECT_EQ(Settings::Get("game.reef"), ParseJson(R"({"fish": 30, "names": ["a"], "depth": 2.5})"));
    EXPECT_EQ(Settings::Get("game.night"), Json(true));
    EXPECT_THROW(Settings::Get("game.day"), ArgumentError);

    EXPECT_EQ(Settings::Number<int>("game.reef.fish"), 30);
    // In turn: a key that is missing, a fraction (2.5), an array and a boolean. None may pass as
    // an int, and the error must name the key both in its field and in its text.
    for (const std::string key : {"game.day", "game.reef.depth", "game.reef.names", "game.night"}) {
        EXPECT_THAT([&] { Settings::Number<int>(key); },
                    Throws<SettingError>(AllOf(Field(&SettingError::Key, key),
                                               Property(&SettingError::what, HasSubstr('"' + key + '"')))));
    }
}

TEST(Settings, NameTheFileAndThePlaceOfAFault) {
    // The second text is a piece of the message that leads to the fault: a line for broken syntax,
    // otherwise the setting's name or what was expected of it.
    const struct {
        const char *text, *place;
    } cases[] = {
        {"{\n\"hosts\": }", "line 2"},
        {"[]", "JSON object"},
        {R"({"hosts": {"cnd": "http://a"}})", "hosts.cnd"},
        {R"({"hosts": {"cdn": "a.example.com"}})", "origins"},
        {R"({"inEditor": "yes"})", "inEditor"},
        {R"({"platform": "toaster"})", "platform"},
        {R"({"reef": {"fish": 12}})", "unknown setting \"reef\""},
        {R"({"game": [1]})", "game"},
        {R"({"signing": {"desKey": "1234567"}})", "signing.desKey"},
    };
    const Support::TempFolder folder;
    for (const auto& fault : cases) {
        EXPECT_THAT([&] { Settings::Load(folder.Write("bad.json", fault.text)); },
                    ThrowsMessage<FormatError>(AllOf(HasSubstr("bad.json"), HasSubstr(fault.place))));
    }
}

TEST(Preferences, AreSavedAsOneFlatObjectInANewFile) {
    const Path file = Paths::Data() / "prefs.json";
    Files::Write(file, R"({"level": 3, "old": "x"})");
    // A hard link is a second name for the same file. Had Save written in place, the text under
    // "before" would have changed too; as it keeps the old text, prefs.json must be a new file.
    std::filesystem::create_hard_link(file, Paths::Data() / "before");
    EXPECT_EQ(Preferences::GetInt("level"), 3);
    // The level is stored as a number, so asking for it as a string gives the fallback and not
    // "3".
    EXPECT_EQ(Preferences::GetString("level", "other kind"), "other kind");

    Preferences::DeleteKey("old");
    Preferences::SetString("lang", "EN");
    Preferences::Save();
    EXPECT_EQ(WriteJson(ParseJson(Files::ReadText(file))), R"({"level":3,"lang":"EN"})");
    EXPECT_EQ(Files::ReadText(Paths::Data() / "before"), R"({"level": 3, "old": "x"})");
}

TEST(Preferences, GiveTheFallbackForANumberThatNoIntHolds) {
    Files::Write(Paths::Data() / "prefs.json",
                 R"({"most": 2147483647, "beyond": 2147483648, "least": -2147483648, "below": -2147483649,
                     "huge": 18446744073709551615, "half": 1.5})");
    // A wrapped 2147483648 would come out as -2147483648, and a wrapped -2147483649 as 2147483647,
    // so the fallback of -1 tells a refusal from a wrap there. A half is refused as well, not
    // rounded.
    const std::pair<const char*, int> cases[] = {{"most", INT32_MAX}, {"beyond", -1}, {"least", INT32_MIN},
                                                 {"below", -1},       {"huge", -1},   {"half", -1}};
    for (const auto& [key, value] : cases) {
        EXPECT_EQ(Preferences::GetInt(key, -1), value) << key;
    }
}

TEST(Preferences, SetAnUnreadableFileAside) {
    Files::Write(Paths::Data() / "prefs.json", "{\"level\": ");
    const Support::LogCapture log;
    EXPECT_EQ(Preferences::GetInt("level", 2), 2);
    // The damaged file is kept under a new name with its text unchanged, so a later save cannot
    // overwrite what it held.
    EXPECT_THAT(log.Warnings(), ElementsAre(HasSubstr("prefs.json.bad")));
    EXPECT_EQ(Files::ReadText(Paths::Data() / "prefs.json.bad"), "{\"level\": ");
}

TEST(Files, TellWhichNamesWouldLeaveTheirFolder) {
    EXPECT_TRUE(Files::StaysInside("a/b..c.txt"));
    // In turn: empty, absolute, the parent itself, a path that climbs out midway, a backslash and
    // an empty part. Two dots within a name, as in b..c.txt, are harmless.
    for (const char* name : {"", "/etc/passwd", "..", "a/../../b", "a\\b", "a//b"}) {
        EXPECT_FALSE(Files::StaysInside(name)) << name;
    }
}

TEST(Settings, HoldTheDesKeyToItsFirst8CharactersWhichAloneMakeTheKey) {
    const Support::TempFolder folder;
    // In a raw string the escape reaches the JSON parser as written, while in the expected text
    // below the C++ compiler turns it into the character. It is the ninth character here, beyond
    // the key.
    Settings::Load(folder.Write("long.json", R"({"signing": {"desKey": "devkey01\u0100"}})"));
    EXPECT_EQ(Settings::Text("signing.desKey"), "devkey01\u0100");
    // Here the wide character is the seventh of eight, within the part that makes the key.
    EXPECT_THAT([&] { Settings::Load(folder.Write("wide.json", R"({"signing": {"desKey": "devkey\u01001"}})")); },
                ThrowsMessage<FormatError>(AllOf(HasSubstr("signing.desKey"), HasSubstr("the first 8"))));
}

TEST(Files, MakeAPrivateFileForItsOwnerAloneWhateverTheUmask) {
    const Support::TempFolder folder;
    // With a mask of 0 the files show the very mode they were created with; under a mask of 022
    // the shared one would be 0644. The mask belongs to the process, so it is restored before the
    // checks.
    const mode_t before = umask(0);
    Files::Write(folder.Path() / "shared", "a");
    Files::WritePrivate(folder.Path() / "private", "token");
    umask(before);
    using std::filesystem::perms;
    EXPECT_EQ(status(folder.Path() / "shared").permissions() & perms::all, perms(0666));
    EXPECT_EQ(status(folder.Path() / "private").permissions() & perms::all, perms::owner_read | perms::owner_write);
    EXPECT_EQ(Files::ReadText(folder.Path() / "private"), "token");
}

TEST(Paths, MakeADataFolderForItsOwnerAloneButLeaveTheModeOfOneThatIsGiven) {
    using std::filesystem::perms;
    const struct {
        const char* name;
        std::optional<perms> given;
        perms kept;
        bool warned;
    } cases[] = {
        {"made", std::nullopt, perms::owner_all, false},
        {"shared", perms(01777), perms(01777), true},
        {"readable", perms(0755), perms(0755), false},
    };
    const mode_t before = umask(0);
    for (const auto& [name, given, kept, warned] : cases) {
        // SetData below moves Paths::Data(), so each round's folder lies inside that of the round
        // before.
        const Path data = Paths::Data() / name;
        if (given) {
            create_directory(data);
            // The mode is set apart from the creation, since create_directory takes no mode and
            // the sticky bit of 01777 has to be there too.
            permissions(data, *given);
        }
        Paths::SetData(data);
        const Support::LogCapture log;
        Paths::PrepareData();
        Preferences::SetString("token", name);
        Preferences::Save();

        EXPECT_EQ(status(data).permissions(), kept) << name;
        EXPECT_EQ(status(data / "prefs.json").permissions(), perms::owner_read | perms::owner_write) << name;
        using Warnings = testing::Matcher<std::vector<std::string>>;
        // The two matchers differ in type, and a conditional needs one, so both are wrapped in the
        // same Matcher.
        EXPECT_THAT(log.Warnings(), warned ? Warnings(ElementsAre(AllOf(HasSubstr(data.string()), HasSubstr("1777"))))
                                           : Warnings(testing::IsEmpty()))
            << name;
    }
    umask(before);
}

TEST(Paths, RemoveATemporaryFileOfTheDataFolderOnlyWhenNoWriteCanStillFinishIt) {
    const Path data = Paths::Data() / "prepared";
    Paths::SetData(data);
    Paths::PrepareData();

    // A writer in another process namespace, whose id is not that of a process here.
    const pid_t elsewhere = [] {
        // The child ends at once and is waited for, so its id belongs to no process here, not even
        // a zombie. _exit keeps it from running the parent's exit handlers or flushing its
        // buffers.
        const pid_t child = fork();
        if (child == 0) _exit(0);
        waitpid(child, nullptr, 0);
        return child;
    }();
    const std::string fresh = fmt::format("prefs.json.{}-0.tmp", elsewhere);
    const std::string stale = fmt::format("prefs.json.{}-1.tmp", elsewhere);
    // None of these may be taken for a leftover: a process id too long for 64 bits, a name without
    // an id, and the finished file itself.
    const std::vector<std::string> others{"prefs.json.99999999999999999999-0.tmp", "notes.tmp", "prefs.json"};
    for (const std::string& name : others) {
        Files::Write(data / name, "x");
    }
    Files::Write(data / fresh, "x");
    Files::Write(data / stale, "x");
    // Both temporary files carry the same dead id, so only the age of 25 hours sets this one
    // apart.
    last_write_time(data / stale, std::filesystem::file_time_type::clock::now() - std::chrono::hours(25));
    const auto kept = [&](const std::string& name) { return exists(data / name); };

    // Its app holds the folder's lock while it runs.
    const int otherApp = open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A flock belongs to the opened description, not to the process, so this one counts as another
    // holder even against PrepareData in the same process. While it is held, only the old file may
    // go.
    ASSERT_EQ(flock(otherApp, LOCK_SH), 0);
    Paths::PrepareData();
    EXPECT_TRUE(kept(fresh));
    EXPECT_FALSE(kept(stale));

    // Closing the only descriptor gives up the lock, and with no other holder left the fresh file
    // can go too.
    close(otherApp);
    Paths::PrepareData();
    EXPECT_FALSE(kept(fresh));
    for (const std::string& name : others) {
        EXPECT_TRUE(kept(name)) << name;
    }
}
