/*
 * Writes small binary tables into a temporary package, loads them through the path and track
 * managers and compares what comes out. Most tests go through Load, which reads paths first and
 * tracks second; that order decides what survives when one of the files is refused. The managers
 * are shared instances, so results depend on the last load and on the screen size at that time.
 * The sample test instead walks the tracks of a real package and checks their paths for
 * smoothness.
 */
#include <random>

#include "engine/assets/AssetManager.h"
#include "engine/scene/Duplicate.h"
#include "engine/scene/Screen.h"
#include "shell/fish/AutoReleaseHandle.h"
#include "shell/fish/FishPathMgr.h"
#include "shell/fish/FishTrackMgr.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"
#include "support/Scenes.h"
#include "support/TempFolder.h"

using namespace Engine;
using Fish::FishPathMgr;
using Fish::FishTrackMgr;
using Support::IsNear;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

namespace {

Bytes Hex(std::string digits) {
    // Spaces only group the digits for the reader. What remains must be an even number of digits,
    // as two make a byte.
    std::erase(digits, ' ');
    Bytes bytes;
    for (size_t i = 0; i < digits.size(); i += 2) {
        bytes.push_back(std::stoi(digits.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

// As floats, 0000803F is 1, 00000040 is 2, 00002040 is 2.5, 00000744 is 540, 00007044 is 960 and 00008744 is 1080.
const Bytes PathFile =
    Hex("03"
        "07  02  00000000 00000000  00000000 00000000  00000000 00000000  00"
        "F1 00000002  02  00000000 00000000  00007044 00000744  00000000 00002040  02  01 812C 04 7475726E  00 02 00"
        "07  02  00007044 00000744  00007044 00008744  0000803F 00000040  00");
const Bytes MirrorFile = Hex("01  09  02  00007044 00000000  00000000 00000000  00000000 0000803F  00");
const Bytes TrackFile =
    Hex("02 7631  03"
        "01  01 61  0000803F  01  05  06  00000000 0000803F"
        "02  03 E9B1BC  00000000  00"
        "03  01 61  00002040  02  07 FF FFFFFFFFFFFFFFFE  C10203 04  00000000 0000803F  00000040 00002040");

// Needs more than 32 bits: cut to an int it would be 2, and the lookup would miss.
constexpr int64_t WideId = 0x1'0000'0002;

class FishData : public testing::Test {
protected:
    FishData() {
        // The screen size is global and some tests change it, so it is set again before each one.
        Screen::SetSize({1920, 1080});
        Write("path", PathFile);
        Write("path_mirror", MirrorFile);
        Write("track", TrackFile);
        AssetManager::OpenFolder("FishPackage", folder.Path());
    }

    void Write(const std::string& table, ByteView content) {
        // Writing a table again replaces the file, and the next Load sees the new content.
        folder.Write("Assets/GameRes/Config/Path/" + table + ".bytes", AsText(content));
    }

    void Load() {
        // The canvas is 1280 by 720. An error in the paths leaves before the tracks are touched.
        paths.LoadConfig(1280, 720);
        tracks.LoadConfig();
    }

    Support::TempFolder folder;
    FishPathMgr& paths = FishPathMgr::Instance();
    FishTrackMgr& tracks = FishTrackMgr::Instance();
};

TEST(TableReader, ReadsEveryWidthOfTheCompactIntegers) {
    // The first byte tells the length and also carries the top bits of the value. 81 02 is 0x102,
    // and F7 01020304 adds 7 above bit 32. A lead of FE or FF carries no value bits.
    const std::tuple<const char*, uint64_t, bool> cases[] = {
        {"00", 0, true},
        {"7F", 127, true},
        {"8102", 0x102, true},
        {"BFFF", 0x3FFF, true},
        {"C10203", 66051, true},
        {"DFFFFF", 0x1FFFFF, true},
        {"E1020304", 0x1020304, true},
        {"EFFFFFFF", 0xFFFFFFF, true},
        {"F0 F1020304", 0xF1020304, true},
        {"F7 01020304", 0x7'01020304, false},
        {"FB 0102030405", 0x3'0102030405, false},
        {"FD 010203040506", 0x1'010203040506, false},
        {"FE 81020304050607", 0x81020304050607, false},
        {"FF 8102030405060708", 0x8102030405060708, false},
    };
    for (const auto& [digits, value, fits32] : cases) {
        const Bytes bytes = Hex(digits);
        TableReader reader(bytes);
        EXPECT_EQ(reader.ReadUlong(), value) << digits;
        EXPECT_EQ(reader.Remaining(), 0u) << digits;
        // Values beyond 32 bits skip this comparison, since ReadUint could not return them whole.
        EXPECT_TRUE(!fits32 || TableReader(bytes).ReadUint() == value) << digits;
        // With the last byte missing the read must fail and not return a partial value. For "00"
        // that leaves no bytes at all.
        EXPECT_THROW(TableReader(ByteView(bytes).first(bytes.size() - 1)).ReadUlong(), FormatError) << digits;
    }
    // For wide leads ReadUint takes just the four bytes that follow, so FF succeeds here although
    // a full read would need eight.
    for (const char* digits : {"F7 01020304", "FF 01020304"}) {
        EXPECT_EQ(TableReader(Hex(digits)).ReadUint(), 0x01020304u) << digits;
    }
}

TEST_F(FishData, PathsAreFittedToTheRoom) {
    // Relies on the shared manager being empty at this point; paths kept from another test would
    // fail it.
    EXPECT_EQ(paths.GetPath(7, false), nullptr);
    Load();
    const auto path = paths.GetPath(WideId, false);
    ASSERT_TRUE(path);
    EXPECT_EQ(path->PathID(), WideId);
    // The room is 6.4 high and as wide as the screen's shape makes it. Half the height is 3.2, and
    // at 1920 by 1080 half the width is 3.2 * 16 / 9 = 5.688889.
    EXPECT_THAT(path->Poinits, ElementsAre(IsNear(Vector2(-5.688889f, -3.2f)), IsNear(Vector2())));
    EXPECT_THAT(path->Times, ElementsAre(0, 2.5f));
    EXPECT_THAT(path->Actions, ElementsAre(testing::FieldsAre(1, 300, "turn"), testing::FieldsAre(0, 2, "")));
    EXPECT_THAT(paths.GetPath(7, false)->Times, ElementsAre(1, 2)) << "the later record holds";
    EXPECT_TRUE(paths.GetPath(9, true) && !paths.GetPath(9, false) && !paths.GetPath(7, true));

    // A square screen makes the room as wide as it is high, so the same corner moves to x = -3.2.
    Screen::SetSize({1000, 1000});
    Write("path_mirror", Hex("00"));
    Load();
    EXPECT_THAT(paths.GetPath(WideId, false)->Poinits[0], IsNear(Vector2(-3.2f, -3.2f)));
    // A path that is still held keeps its old points, so a reload must build new paths and not
    // rewrite the ones handed out.
    EXPECT_THAT(path->Poinits[0], IsNear(Vector2(-5.688889f, -3.2f)));
    EXPECT_EQ(paths.GetPath(9, true), nullptr);
}

TEST_F(FishData, EveryPointGetsTheHeadingOfItsSegment) {
    Load();
    // A heading is the angle of the direction opposite to the movement: going right gives 180,
    // left 0 and up -90. Each point has the heading of the segment that leaves it, and the last
    // repeats the one before. A first segment without length takes the next heading, 90 here,
    // while a closing one gives 0.
    const std::pair<std::vector<Vector2>, std::vector<float>> cases[] = {
        {{{100, 500}, {300, 500}}, {180, 180}},
        {{{100, 500}, {100, 300}, {100, 500}, {0, 500}}, {90, -90, 0, 0}},
        {{{0, 0}, {100, 100}, {0, 0}}, {-135, 45, 45}},
        {{{5, 5}, {5, 5}, {5, 0}, {5, 0}}, {90, 90, 0, 0}},
        {{{5, 5}, {5, 5}}, {0, 0}},
    };
    // Skips the leading byte to read a single record. It only supplies a valid PathByte, whose
    // points are then replaced for each case.
    TableReader reader(ByteView(MirrorFile).subspan(1));
    Fish::PathByte record(reader);
    Fish::Path path;
    for (const auto& [points, angles] : cases) {
        record.PosList = points;
        // The same Path is parsed again and again, so old angles must be dropped: a case of three
        // points follows one of four.
        path.ParsePath(record);
        EXPECT_THAT(path.Angles, Pointwise(FloatNear(1e-3f), angles));
    }
}

TEST_F(FishData, SpacesConvertByScaleAlone) {
    // Twice as wide as high, so the room is 12.8 by 6.4 and the X and Y scales differ. A mixed-up
    // axis would show.
    Screen::SetSize({2000, 1000});
    Load();
    // The origin is not moved to the centre as it is for path points: 1920 * 12.8 / 1920 = 12.8
    // and 540 * 6.4 / 1080 = 3.2.
    EXPECT_THAT(FishPathMgr::Design2Room({1920, 540}), IsNear(Vector2(12.8f, 3.2f)));
    EXPECT_THAT(FishPathMgr::Room2Design({6.4f, 6.4f}), IsNear(Vector2(960, 1080), 1e-3f));
    EXPECT_THAT(FishPathMgr::Room2Canvas({6.4f, -3.2f}), IsNear(Vector2(640, -360), 1e-3f));
    EXPECT_EQ(FishPathMgr::HalfCanvasWidth(), 640);
    EXPECT_FLOAT_EQ(FishPathMgr::CanvasHeightReciprocal(), 1.0f / 720);

    // Start, direction and expected point, which lies 0.001 inside the room's edge. From (1, 0)
    // along (1, 1) the top at 3.2 comes first, so x is 4.2. A start outside on the left still ends
    // at the far right edge, and a zero direction gives the origin.
    const Vector2 rays[][3] = {
        {{0, 0}, {1, 0}, {6.399f, 0}},   {{0, 1}, {-1, 0}, {-6.399f, 1}}, {{1, 0}, {1, 1}, {4.2f, 3.199f}},
        {{1, 0}, {0, -1}, {1, -3.199f}}, {{-20, 1}, {1, 0}, {6.399f, 1}}, {{2, 2}, {0, 0}, {0, 0}},
    };
    for (const auto& [from, direction, edge] : rays) {
        EXPECT_THAT(FishPathMgr::GetCollisionEdgePosView(from, direction), IsNear(edge));
    }
}

TEST_F(FishData, TracksAreFoundByName) {
    EXPECT_EQ(tracks.GetVersionStamp(), std::nullopt);
    Load();
    EXPECT_EQ(tracks.GetVersionStamp(), "v1");
    std::vector<std::tuple<int, float, float, int64_t>> entries;
    for (const Fish::FishTrack& fish : *tracks.GetTracks("a")) {
        entries.emplace_back(fish.FishTableID(), fish.EnterTime(), fish.ExitTime(), fish.PathID());
    }
    EXPECT_EQ(entries, (decltype(entries){{66051, 0, 1, 7}, {4, 2, 2.5f, -2}}));
    // A track without fish is found and empty, unlike an unknown name, which gives null and a
    // logged error.
    EXPECT_TRUE(tracks.GetTracks("鱼")->empty());

    const Support::LogCapture log;
    EXPECT_EQ(tracks.GetTracks("b"), nullptr);
    EXPECT_THAT(log.Errors(), ElementsAre("Not found fish track : b"));
}

TEST_F(FishData, ACutFileIsAnErrorThatLeavesTheEarlierPathsAndNoTracks) {
    for (const auto& [table, whole] : {std::pair("track", TrackFile), std::pair("path", PathFile)}) {
        Load();
        // Tries every proper prefix, the empty file included. The message has to name the table at
        // fault.
        for (size_t length = 0; length < whole.size(); ++length) {
            Write(table, ByteView(whole).first(length));
            EXPECT_THAT([&] { Load(); }, testing::ThrowsMessage<FormatError>(testing::HasSubstr(table))) << length;
        }
        EXPECT_TRUE(paths.GetPath(WideId, false));
        // Only a bad track file clears the tracks. When the path file is bad, Load throws before
        // it reaches them, and those of the last good load stay.
        EXPECT_EQ(tracks.GetTracks("a") == nullptr, whole == TrackFile);
        // Restored so that the next table's first Load finds both files whole.
        Write(table, whole);
    }
}

TEST_F(FishData, AbsurdCountsShortPathsAndMissingFilesAreErrors) {
    // Counts far beyond the file's size must be refused as malformed. Reserving memory for them
    // first could end in another exception, which would fail the test.
    for (const char* digits : {"F0 FFFFFFFF", "01 07 F0 7FFFFFFF 00", "01 07 F0 80000000 00", "01 07 00 00",
                               "01 07 01 00000000 00000000 00000000 00"}) {
        Write("path", Hex(digits));
        EXPECT_THROW(paths.LoadConfig(1, 1), FormatError) << digits;
    }
    for (const char* digits : {"F0 FFFFFFFF", "00 F0 FFFFFFFF", "00 01  01 00 00000000 F0 FFFFFFFF"}) {
        Write("track", Hex(digits));
        EXPECT_THROW(tracks.LoadConfig(), FormatError) << digits;
    }
    // With the files gone the error is of another type, so that callers can tell a missing table
    // from a broken one.
    std::filesystem::remove_all(folder.Path() / "Assets");
    EXPECT_THROW(paths.LoadConfig(1, 1), IoError);
    EXPECT_THROW(tracks.LoadConfig(), IoError);
}

TEST_F(FishData, MutatedFilesLoadOrAreRefused) {
    // A fixed seed gives the same mutations in every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const auto& [table, whole] : {std::pair("track", TrackFile), std::pair("path", PathFile)}) {
        constexpr int Rounds = 400;
        int refused = 0;
        for (int round = 0; round < Rounds; ++round) {
            Bytes mutated = whole;
            // One to four writes a round, as round % 4 runs from 0 to 3. They may hit the same
            // byte twice.
            for (int change = 0; change <= round % 4; ++change) {
                mutated[random() % mutated.size()] = static_cast<uint8_t>(random());
            }
            Write(table, mutated);
            try {
                Load();
            } catch (const FormatError&) {
                ++refused;
            }
        }
        // Both outcomes must occur, or the mutations would be too mild or too harsh to test
        // anything.
        EXPECT_TRUE(refused > 0 && refused < Rounds) << refused;
        Write(table, whole);
    }
}

TEST_F(FishData, AHandleIsReleasedWithItsObjectUnlessThatHasBeenDone) {
    for (const bool releasedBefore : {false, true}) {
        const auto handle = AssetManager::GetPackage("FishPackage").LoadAssetSync<TextAsset>("track");
        const auto holder = Support::Instantiate(R"({"components": [{"type": "Fish.AutoReleaseHandle"}]})");
        holder->GetComponent<Fish::AutoReleaseHandle>()->Handle = handle;
        DestroyImmediate(Duplicate(*holder));  // A copy has no share in the load.
        ASSERT_TRUE(handle.IsValid());
        if (releasedBefore) handle.Release();

        const Support::LogCapture log;
        DestroyImmediate(holder);
        // The local handle shares its state with the component's, so it shows the release.
        // Releasing by hand beforehand must not make the component log a second release.
        EXPECT_FALSE(handle.IsValid());
        EXPECT_THAT(log.Lines(), testing::IsEmpty());
    }
}

TEST(SampleFishData, EveryFishSwimsSmoothlyInFromOutsideAndOutAgain) {
    AssetManager::OpenFolder("FishPackage", SAMPLE_PACKAGE);
    FishPathMgr& room = FishPathMgr::Instance();
    room.LoadConfig(1280, 720);
    FishTrackMgr::Instance().LoadConfig();
    for (const char* name : {"morning", "tide"}) {
        const auto track = FishTrackMgr::Instance().GetTracks(name);
        ASSERT_TRUE(track && !track->empty());
        for (const Fish::FishTrack& fish : *track) {
            const auto path = room.GetPath(fish.PathID(), false);
            const auto mirrored = room.GetPath(fish.PathID(), true);
            ASSERT_TRUE(path && mirrored);
            EXPECT_NEAR(fish.ExitTime() - fish.EnterTime(), path->Times.back(), 1e-4);
            // Both ends lie more than one unit beyond the room's side, so a fish neither appears
            // nor vanishes in view.
            EXPECT_GT(std::min(std::abs(path->Poinits.front().x), std::abs(path->Poinits.back().x)),
                      room.HalfRoomWidth() + 1);
            for (size_t i = 1; i < path->Poinits.size(); ++i) {
                ASSERT_GT(path->Times[i], path->Times[i - 1]);
                // The remainder folds the difference into -180 to 180: a turn from 179 to -179
                // counts as 2 degrees and not as 358.
                ASSERT_LT(std::abs(std::remainder(path->Angles[i] - path->Angles[i - 1], 360.0f)), 10);
                ASSERT_THAT(mirrored->Poinits[i], IsNear(path->Poinits[i] * Vector2(-1, 1)));
            }
        }
    }
}

}  // namespace
