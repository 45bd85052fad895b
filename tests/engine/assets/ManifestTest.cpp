/*
 * Tests manifests from both ends: the package that reads them and tidepack, which writes them. On
 * the reading side a published manifest is altered, usually signed again so that it gets past the
 * signature check, and the update must fail with a telling error. On the writing side the real
 * program runs in a scratch folder and is judged by its exit code, its output and the files it
 * leaves. One test calls the packer directly instead, because it has to change files in the middle
 * of a run.
 */
#include <elf.h>

#include "PackageFixture.h"
#include "engine/assets/Signature.h"
#include "engine/base/Settings.h"
#include "modules/ProbeGame.h"
#include "tidepack/Packer.h"

using namespace Engine;
using namespace Support;
using namespace testing;

namespace {

// Adds to the package fixture a scratch folder with the settings and the key that tidepack is run
// with. The key is the host's own, so packages made by the program verify like those the host
// published.
class Manifests : public PackageFixture {
protected:
    std::string Packed(const std::string& name) const { return Files::ReadText(host.Options.Packages / name); }

    /// The manifest of "Game" with one value changed, and properly signed.
    std::string Changed(const char* pointer, Json value) const {
        // The signature has to come off first, since what remains is plain JSON.
        Json json = ParseJson(Signature::Strip(Packed("Game_1.manifest")));
        // The pointer is a path such as "/files/0/size", the size of the first file. A member that
        // is absent is created.
        json[Json::json_pointer(pointer)] = std::move(value);
        // Signing after the change makes the signature valid again, so a refusal can come only
        // from the checks on the content.
        return Signature::Sign(WriteJson(json), host.PrivateKey());
    }

    /// The exit code and the output of the real program.
    std::pair<int, std::string> Tidepack(const std::string& out, const std::string& version = "1",
                                         const std::string& options = "") const {
        // Runs inside the scratch folder, so a relative output folder and the log land there. The
        // shell splits the options, which lets one string carry both "--module" and its path. Each
        // run overwrites the log, and errors go into it along with normal output.
        const int status = std::system(
            fmt::format("cd {} && {} {} {} --settings {} --key {} --version {} {} >log 2>&1", work.Path().string(),
                        (Paths::Installation() / "bin/tidepack").string(), host.ContentFolder().string(), out,
                        settings.string(), key.string(), version, options)
                .c_str());
        // std::system returns a wait status, from which the exit code still has to be extracted.
        return {WEXITSTATUS(status), Files::ReadText(work.Path() / "log")};
    }

    // Must stay ahead of the two paths below: members are initialized in the order of their
    // declaration, and both files are written into this folder.
    TempFolder work;
    Path settings = work.Write("settings.json", "{}");
    // Not constant, so that a test can point the program to a file that holds no key.
    Path key = work.Write("key.pem", host.PrivateKey());
};

TEST_F(Manifests, ThatAreForgedFaultyOrMeantForAnotherAreRefused) {
    const std::string sound = Packed("Game_1.manifest");
    std::string edited = sound;
    // Swaps five letters for five, so the length stays the same and only the signature can give
    // the edit away. If the text were missing, replace would throw.
    edited.replace(edited.find("lobby"), 5, "LOBBY");
    // The first five fail at the signature: edited, signed with another host's key, unsigned, no
    // manifest at all, and empty. The others are properly signed and fail later, first for naming
    // another package or version, then for a faulty field. The digest has the usual 64 characters,
    // 3 + 61, so its length alone does not betray it, and index 9 lies beyond the four files of
    // the package.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {edited, "does not verify"},
        {Signature::Sign(Signature::Strip(sound), ContentHost().PrivateKey()), "does not verify"},
        {std::string(Signature::Strip(sound)), "does not verify"},
        {"<html>\nPlease log in", "does not verify"},
        {"", "does not verify"},
        {Packed("Raw_1.manifest"), "that of Raw 1"},
        {Changed("/version", "0"), "that of Game 0"},
        {Changed("/files/0/name", "../../prefs.json"), "file name"},
        {Changed("/files/0/sha256", "../" + std::string(61, 'a')), "digest"},
        {Changed("/files/0/size", -1), "size"},
        {Changed("/files/0/needs", {9}), "file index"},
        {Changed("/files/0/tags", 1), "faulty"},
    };
    const auto package = Initialized("Game", host.HostMode());
    for (const auto& [text, error] : cases) {
        Files::Write(host.Options.Packages / "Game_1.manifest", text);
        EXPECT_THAT(Await(package->UpdatePackageManifestAsync("1")).Error, HasSubstr(error));
        // A refused manifest must leave nothing behind, so even an asset that it lists correctly
        // stays unknown.
        EXPECT_FALSE(package->CheckLocationValid("hello"));
    }
}

TEST_F(Manifests, WithANumberThatItsTypeCannotHoldAreRefusedNamingTheField) {
    const Json files = ParseJson(Signature::Strip(Packed("Game_1.manifest"))).at("files");
    // Not every file need have a checksum field, so the first one that has it is looked up and its
    // position goes into the pointer: the third file would give "/files/2/crc".
    const auto bundle = std::ranges::find_if(files, [](const Json& file) { return file.contains("crc"); });
    ASSERT_NE(bundle, files.end());
    const std::string crc = fmt::format("/files/{}/crc", bundle - files.begin());
    // Each value is a valid JSON number that the field cannot hold. 55555555555555555555 is more
    // than 64 bits can hold, 0.5 is not whole, and 1e10 exceeds 4294967295, the largest 32-bit
    // checksum. Converting them without a check would yield some other number or be undefined.
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {Changed("/files/0/size", ParseJson("55555555555555555555")), "\"size\" of"},
        {Changed("/files/0/size", 1e300), "\"size\" of"},
        {Changed("/files/0/size", 0.5), "\"size\" of"},
        {Changed("/files/0/needs", {-1}), "\"needs\" of"},
        {Changed("/files/0/needs", {1e20}), "\"needs\" of"},
        {Changed(crc.c_str(), 1e10), "\"crc\" of"},
        {Changed(crc.c_str(), -1), "\"crc\" of"},
    };
    const auto package = Initialized("Game", host.HostMode());
    for (const auto& [text, error] : cases) {
        Files::Write(host.Options.Packages / "Game_1.manifest", text);
        // Shows just the start of the manifest on failure, enough to recognize the case.
        EXPECT_THAT(Await(package->UpdatePackageManifestAsync("1")).Error, HasSubstr(error)) << text.substr(0, 300);
    }
}

TEST(OutsideNumbers, AreReadOnlyWhereTheirTypeHoldsThem) {
    const struct {
        const char* json;
        // Whether a number fits depends on its value, not its spelling: 7.0 counts as whole and
        // 7.5 does not. The rows sit on the edges, such as 2147483648, one more than int32_t
        // holds. 9223372036854775808.0 is the delicate one: the largest int64_t rounds up to
        // exactly this value as a double, so a plain "not greater than the maximum" would let it
        // through. For float only the range matters, which 1e300 exceeds.
        bool int32, uint32, int64, asFloat;
    } cases[] = {
        {"7", true, true, true, true},
        {"-1", true, false, true, true},
        {"2147483648", false, true, true, true},
        {"4294967296", false, false, true, true},
        {"9223372036854775808", false, false, false, true},
        {"7.0", true, true, true, true},
        {"7.5", false, false, false, true},
        {"-2147483648.0", true, false, true, true},
        {"2147483648.0", false, true, true, true},
        {"4294967296.0", false, false, true, true},
        {"9223372036854775808.0", false, false, false, true},
        {"1e10", false, false, true, true},
        {"9.3e18", false, false, false, true},
        {"1e300", false, false, false, false},
        {"\"7\"", false, false, false, false},
    };
    for (const auto& [text, int32, uint32, int64, asFloat] : cases) {
        const Json json = ParseJson(text);
        EXPECT_EQ(HoldsNumber<int32_t>(json), int32) << text;
        EXPECT_EQ(HoldsNumber<uint32_t>(json), uint32) << text;
        EXPECT_EQ(HoldsNumber<int64_t>(json), int64) << text;
        EXPECT_EQ(HoldsNumber<float>(json), asFloat) << text;
    }
    // The lowest value must survive the way through a floating-point number exactly.
    EXPECT_EQ(ReadNumber<int32_t>(ParseJson("-2147483648.0"), "x"), INT32_MIN);
    // The message begins with the name the caller passed in, then gives the range of the type.
    EXPECT_THAT([] { ReadNumber<uint32_t>(ParseJson("1e10"), "The crc"); },
                ThrowsMessage<FormatError>(StartsWith("The crc must be a whole number from 0 to 4294967295")));
}

TEST_F(Manifests, OfAVersionThatIsNoPlainNameAreNeverAskedFor) {
    const auto package = Initialized("Game", host.HostMode());
    // A version becomes part of a file name, as in "Game_1.manifest", so a slash or ".." would
    // lead to another place.
    for (const char* version : {"../1", "a/b", "", "<html>"}) {
        EXPECT_FALSE(Await(package->UpdatePackageManifestAsync(version)).Succeeded()) << version;
        // The refusal has to come before anything is sent.
        EXPECT_THAT(host.TakeRequests(), IsEmpty());
        // Now the host itself hands out the bad version, and the package must not accept it from
        // there either.
        Files::Write(host.Options.Packages / "Game.version", version);
        EXPECT_THAT(Await(package->RequestPackageVersionAsync()).Error, HasSubstr("no version")) << version;
        // Reading the version did send a request. It is cleared here so that the next round's
        // check for silence is not upset by it.
        host.TakeRequests();
    }
}

TEST_F(Manifests, ComeFromTheFallbackRootWhenTheMainOneFails) {
    // Matches the addresses of the main root only, so the fallback root keeps answering.
    host.Refuse("/main/");
    EXPECT_TRUE(Open("Game")->CheckLocationValid("hello"));
    // The version and then the manifest turn to it, and it is said once.
    EXPECT_THAT(log.Warnings(),
                Contains(StartsWith("Content: " + host.Server().Url("/kpl/release/main/android/Game.version") +
                                    " failed (HTTP status 503), so the fallback root is tried, as in " +
                                    host.Server().Url("/kpl/release/fallback/android/Game.version"))));
    EXPECT_EQ(log.Count("so the fallback root is tried"), 1);
}

TEST_F(Manifests, NeedAKeyInHostMode) {
    // Taken before the settings are loaded afresh, which drops the public key that the host had
    // put there.
    const PackageParameters parameters = host.HostMode();
    Settings::Load();
    const auto package = std::make_shared<ResourcePackage>("Game");
    EXPECT_THAT(Await(package->InitializeAsync(parameters)).Error, HasSubstr("content.publicKey"));
    // Asking the host for its parameters again brings the key back. The same package can then be
    // initialized, so the failed attempt has not spoiled it.
    EXPECT_EQ(Await(package->InitializeAsync(host.HostMode())).Error, "");
}

TEST_F(Manifests, HaveSettingsThatAreChecked) {
    // The host's private key is a well-formed key of the wrong kind, so being readable is not
    // enough. The others have a number out of range, a fraction, text that is no key, and a number
    // where a path belongs.
    for (const Json& content : {Json{{"bundleKey", 256}}, Json{{"bundleKey", 1.5}}, Json{{"publicKey", "nonsense"}},
                                Json{{"publicKey", host.PrivateKey()}}, Json{{"folder", 1}}}) {
        // The error comes when the settings are applied, not when a package first uses them.
        EXPECT_THROW(Settings::Overlay({{"content", content}}), FormatError) << content;
    }
}

TEST_F(Manifests, AndFilesFromTidepackDependOnTheContentAlone) {
    const Path hello = host.ContentFolder() / "Game/Base/hello.txt";
    // Changes the file's time and permissions but not its content. If either found its way into a
    // package, the comparison below would fail.
    last_write_time(hello, last_write_time(hello) - std::chrono::hours(1000));
    permissions(hello, std::filesystem::perms::owner_all);
    ASSERT_THAT(Tidepack("out"), Pair(0, HasSubstr("Game 1: 5 assets in 4 files")));

    // Stops here if the sets of names differ, since the loop goes through the host's names and
    // would miss an extra file.
    ASSERT_EQ(NamesIn(work.Path() / "out"), NamesIn(host.Options.Packages));
    for (const std::string& name : NamesIn(host.Options.Packages)) {
        // Even the signed manifests must match byte for byte, which works because an Ed25519
        // signature depends only on the key and the message.
        EXPECT_TRUE(Files::ReadText(work.Path() / "out" / name) == Packed(name)) << name;
    }
}

TEST_F(Manifests, AreNotWrittenFromFaultyInput) {
    EXPECT_THAT(Tidepack("out", "a/b"), Pair(2, HasSubstr("version")));
    host.Write("packages.json", R"({"packages": [{"name": "Game", "groups": [{"folder": "Typo", "tags": []}]}]})");
    EXPECT_THAT(Tidepack("out"), Pair(2, HasSubstr("no folder \"Typo\"")));
    // The settings file stands in as a key that is none. The folder "Typo" is still in the package
    // list, so the key must be rejected before that list is looked into.
    key = settings;
    EXPECT_THAT(Tidepack("out"), Pair(2, HasSubstr("Ed25519")));
    // None of the refused runs may leave a file that could be taken for a package.
    EXPECT_THAT(NamesIn(work.Path() / "out"), IsEmpty());
}

TEST_F(Manifests, FromTidepackHoldTheGameModuleThatTheBuildMadeAndNeverLackIt) {
    const std::string module = ProbeGame(1);
    // The file's own name differs from the one it gets in the package, so its place cannot come
    // from the given path.
    const std::string option = "--module " + work.Write("build/game.bytes", module).string();
    const std::string moduleInContent = "FishPackage/Assets/GameRes/Game/game_data.bytes";
    host.Write("packages.json", R"({"packages": [{"name": "FishPackage",
        "groups": [{"folder": "Assets/GameRes", "tags": ["base"]}]}]})");
    host.Write("FishPackage/Assets/GameRes/Scenes/reef.json", "{}");

    // Cutting 12 characters removes "FishPackage/", as the message names the path within the
    // package.
    EXPECT_THAT(Tidepack("out"), Pair(2, HasSubstr("FishPackage has no game module at " + moduleInContent.substr(12))));
    EXPECT_THAT(Tidepack("out", "1", "--module nowhere.bytes"), Pair(2, HasSubstr("nowhere.bytes is no file")));
    // With a module in the content and another one given, the program must refuse instead of
    // choosing one of them.
    host.Write(moduleInContent, "an older module");
    EXPECT_THAT(Tidepack("out", "1", option), Pair(2, HasSubstr("a game module at Assets/GameRes/Game/game_data.bytes "
                                                                "already, and another one is given")));
    // From here on the option is the only source of the module.
    std::filesystem::remove(host.ContentFolder() / moduleInContent);
    EXPECT_THAT(NamesIn(work.Path() / "out"), IsEmpty());

    // Packs straight into the folder that the host serves, so that the package can be opened
    // below. The two assets are the scene and the module.
    ASSERT_THAT(Tidepack(host.Options.Packages.string(), "1", option), Pair(0, HasSubstr("FishPackage 1: 2 assets")));
    const auto package = Open("FishPackage");
    const AssetHandle packed = package->LoadAssetSync<TextAsset>("game_data");
    EXPECT_TRUE(TextOf(packed) == module);
    const std::string manifest = Files::ReadText(host.Options.Packages / "FishPackage_1.manifest");
    // The module takes the tags of the group whose folder it is placed in, as if it had been there
    // all along. The manifest text is kept in a variable because parsing works on the stripped
    // part of it.
    EXPECT_THAT(Manifest::Parse(Signature::Strip(manifest))->Find("game_data")->File->Tags, ElementsAre("base"));
    // A group may name the module's folder, which only the option fills.
    host.Write("packages.json", R"({"packages": [{"name": "FishPackage",
        "groups": [{"folder": "Assets/GameRes/Game", "tags": ["base"]}]}]})");
    // Version 1 can be packed into this folder without force, since all earlier runs into it were
    // refused.
    EXPECT_THAT(Tidepack("out", "1", option), Pair(0, _));

    // Without that package in the list, the given module has nowhere to go, which must be an error
    // and not be passed over.
    host.Write("packages.json", R"({"packages": [{"name": "Game"}]})");
    EXPECT_THAT(Tidepack("out", "1", option), Pair(2, HasSubstr("goes into FishPackage, which")));
}

TEST_F(Manifests, FromTidepackHoldOnlyAModuleThatTheAppCanLoad) {
    host.Write("packages.json", R"({"packages": [{"name": "FishPackage"}]})");
    host.Write("FishPackage/Assets/GameRes/Scenes/reef.json", "{}");
    std::string otherMachine = ProbeGame(1);
    // Flips one bit of the machine field in the ELF header and leaves the rest as it was, so the
    // file differs in that one respect whatever machine the test runs on.
    otherMachine.at(offsetof(Elf64_Ehdr, e_machine)) ^= 1;
    // The cases come ever closer to a usable module: plain text, the wrong machine, a genuine
    // library that is no game module, a module built with other headers, and one without the entry
    // point. Each must be stopped by its own check, as the distinct messages show.
    const struct {
        std::string bytes;
        const char* error;
    } cases[] = {
        {"Notes for the next release\n", "it is no shared object"},
        {otherMachine, "it was built for another kind of machine"},
        {Files::ReadText(Paths::Installation() / "lib/libtideshell.so"),
         "it was not built with tideshell_add_game_module"},
        {ProbeGame(3), "it was built against other headers than this app's"},
        {ProbeGame(5), "it does not export TideshellModuleEntry"},
    };
    for (const auto& [bytes, error] : cases) {
        const Path module = work.Write("build/notes.txt", bytes);
        const auto [status, output] = Tidepack("out", "1", "--module " + module.string());
        EXPECT_EQ(status, 2) << error;
        // The message has to name both the file and the reason, so that whoever runs the build
        // knows what to mend.
        EXPECT_THAT(output,
                    HasSubstr(fmt::format("The game module {} would not load in the app: {}", module.string(), error)));
    }
    EXPECT_THAT(NamesIn(work.Path() / "out"), IsEmpty());
}

TEST_F(Manifests, FromTidepackNeverHoldWhatAFileWasSwappedForAsItWasOpened) {
    const std::string secret = R"({"lastLoginToken": "the player's own"})";
    // Lies under the same Base/hello.txt as in the content, so a link in place of the folder Base
    // would lead the packer right to it.
    work.Write("secret/Base/hello.txt", secret);
    const Path secretFile = work.Write("secret/intro.mp4", secret);
    // The change is made when the packer is about to open the named file, after any earlier look
    // at it. Each error starts with a path relative to the content, which is completed further
    // down.
    const struct {
        const char* opened;
        std::function<void(const Path& content)> change;
        const char* error;
    } cases[] = {
        {"Raw/Base/intro.mp4",
         [&](const Path& content) {
             std::filesystem::remove(content / "Raw/Base/intro.mp4");
             std::filesystem::create_symlink(secretFile, content / "Raw/Base/intro.mp4");
         },
         "Raw/Base/intro.mp4 is a symbolic link"},
        {"Game/Base/hello.txt",
         [&](const Path& content) {
             // Here the file's folder is replaced, so the link sits in the middle of the path.
             // Checking only the last part of the path would miss it, and the error names the
             // folder.
             std::filesystem::rename(content / "Game/Base", content / "Game/Away");
             std::filesystem::create_directory_symlink(secretFile.parent_path() / "Base", content / "Game/Base");
         },
         "Game/Base is a symbolic link"},
        {"Game/Lobby/sign.txt",
         [&](const Path& content) { Files::Write(content / "Game/Lobby/sign.txt", "Welcome, as another file"); },
         "Game/Lobby/sign.txt changed while tidepack packed it"},
    };
    int copies = 0;
    for (const auto& [opened, change, error] : cases) {
        // Each case works on its own copy, such as content-1 and out-1, because the changes ruin
        // the content for the next one.
        const Path content = work.Path() / fmt::format("content-{}", ++copies);
        const Path out = work.Path() / fmt::format("out-{}", copies);
        std::filesystem::copy(host.ContentFolder(), content, std::filesystem::copy_options::recursive);
        // Packs within this process, since the hook is a function that could not be handed to the
        // separate program.
        Tidepack::Job job{content, out, "1", host.PrivateKey()};
        job.BeforeOpen = [&](const Path& file) {
            // The hook sees every file that is opened; only the one in question sets off the
            // change.
            if (file == content / opened) change(content);
        };
        try {
            Tidepack::Pack(job);
            ADD_FAILURE() << "packed what " << opened << " was swapped for";
        } catch (const IoError& refusal) {
            // Joins the content folder and the whole message into one path, which yields the full
            // path followed by the reason.
            EXPECT_THAT(refusal.what(), HasSubstr((content / error).string()));
        }
        // Files packed before the refusal may remain. There must be no manifest or version among
        // them, as those would make the unfinished output usable, and none may hold the secret.
        for (const std::string& name : NamesIn(out)) {
            EXPECT_FALSE(name.ends_with(".manifest") || name.ends_with(".version")) << name;
            EXPECT_THAT(Files::ReadText(out / name), Not(HasSubstr("the player's own"))) << name;
        }
    }
}

TEST_F(Manifests, FromTidepackOfAVersionAlreadyPackedAreReplacedOnlyWhenForced) {
    ASSERT_THAT(Tidepack("out"), Pair(0, _));
    const Path manifest = work.Path() / "out/Game_1.manifest";
    const std::string published = Files::ReadText(manifest);
    // Different content under the same version is what must not slip out unnoticed.
    host.Write("Game/Base/hello.txt", "Changed");

    EXPECT_THAT(Tidepack("out"), Pair(2, HasSubstr("Game_1.manifest is packed already")));
    // The refusal has to leave the earlier manifest and the version file as they were.
    EXPECT_EQ(Files::ReadText(manifest), published);
    EXPECT_EQ(Files::ReadText(work.Path() / "out/Game.version"), "1");
    // A new version takes the changed content without force.
    EXPECT_THAT(Tidepack("out", "2"), Pair(0, _));
    EXPECT_THAT(Tidepack("out", "1", "--force"), Pair(0, _));
    // The forced run really wrote a new manifest, which differs because the content of "hello"
    // does.
    EXPECT_NE(Files::ReadText(manifest), published);
}

TEST_F(Manifests, FromTidepackNeverFollowALinkOutOfTheContent) {
    const Path secret = work.Write("secret/prefs.json", R"({"lastLoginToken": "t"})");
    const Path content = host.ContentFolder();
    const Path raw = work.Path() / "Raw";
    // Puts one link in place, expects the program to refuse and name it, and takes it away again
    // so that the next case stands alone. Removing a link leaves its target untouched.
    const auto linked = [&](const Path& link, const Path& target) {
        std::filesystem::create_symlink(target, link);
        const auto [status, output] = Tidepack("out");
        EXPECT_EQ(status, 2) << link;
        EXPECT_THAT(output, HasSubstr(link.string() + " is a symbolic link"));
        std::filesystem::remove(link);
    };
    linked(content / "Game/Base/prefs.json", secret);
    linked(content / "Game/Base/more", secret.parent_path());
    // Moves the whole package folder away and links to it from its old place. The files are the
    // same as before, but even a link at the top of a package must be refused.
    std::filesystem::rename(content / "Raw", raw);
    linked(content / "Raw", raw);
    EXPECT_THAT(NamesIn(work.Path() / "out"), IsEmpty());
}

}  // namespace
