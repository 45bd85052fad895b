// The worked example of a path table in docs/formats.md, read from the page itself and loaded as a game loads it.

#include "engine/assets/AssetManager.h"
#include "engine/base/Text.h"
#include "engine/scene/Screen.h"
#include "shell/fish/FishPathMgr.h"
#include "support/Matchers.h"
#include "support/TempFolder.h"

using namespace Engine;
using Fish::FishPathMgr;
using Support::IsNear;
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

namespace {

/// The bytes of the fence "```hex NAME" of the page: its hexadecimal digits, each line up to a "#".
Bytes ShownTable(const std::string& name) {
    const std::string page = Files::ReadText(DOCS_FOLDER "/formats.md");
    // The line break belongs to the search, so a fence whose name only begins with this one does
    // not match.
    const std::string fence = "```hex " + name + "\n";
    const size_t start = page.find(fence);
    if (start == page.npos) throw std::runtime_error("docs/formats.md shows no " + name);
    const size_t end = page.find("\n```", start + fence.size());

    std::string digits;
    for (std::string_view line :
         Split(std::string_view(page).substr(start + fence.size(), end - start - fence.size()), '\n')) {
        // On a line without "#", `find` gives npos and `substr` then takes the whole line.
        for (const char c : line.substr(0, line.find('#'))) {
            // The cast matters because `isxdigit` is undefined for negative values, which the
            // bytes of non-ASCII text can be.
            if (std::isxdigit(static_cast<unsigned char>(c))) {
                digits += c;
            } else if (c != ' ') {
                // A stray character is an error and is not skipped, since a lost digit would shift
                // every pair after it.
                throw std::runtime_error(fmt::format("{} on the page has '{}', which is no digit", name, c));
            }
        }
    }
    if (digits.size() % 2 != 0) throw std::runtime_error(name + " on the page has half a byte");
    Bytes bytes;
    for (size_t i = 0; i < digits.size(); i += 2) {
        // Two digits make one byte, whatever spaces or line ends stood between them: "1f" gives
        // 31.
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

class PathTableExample : public testing::Test {
protected:
    PathTableExample() {
        Screen::SetSize({1920, 1080});
        for (const std::string table : {"path.bytes", "path_mirror.bytes"}) {
            folder.Write("Assets/GameRes/Config/Path/" + table, AsText(ShownTable(table)));
        }
        AssetManager::OpenFolder("FishPackage", folder.Path());
    }

    Support::TempFolder folder;
    // The manager's one instance, not a fresh one for each test, so each test calls LoadConfig
    // itself.
    FishPathMgr& paths = FishPathMgr::Instance();
};

TEST_F(PathTableExample, LoadsAsThePageSays) {
    paths.LoadConfig(1280, 720);
    const auto path = paths.GetPath(300, false);
    ASSERT_TRUE(path);
    EXPECT_THAT(path->Poinits,
                ElementsAre(IsNear(Vector2(-5.688889f, -1.6f)), IsNear(Vector2(0, -1.6f)), IsNear(Vector2(0, 3.2f))));
    EXPECT_THAT(path->Times, ElementsAre(0, 2, 3));
    // The picture faces left. The first leg runs right, a turn of 180 degrees; the second runs up,
    // which is left turned by -90. The last point has no leg of its own and has the angle of the
    // one before.
    EXPECT_THAT(path->Angles, Pointwise(FloatNear(1e-3f), {180.0f, -90.0f, -90.0f}));
    EXPECT_THAT(path->Actions, ElementsAre(testing::FieldsAre(1, 1, "turn")));

    const auto mirrored = paths.GetPath(300, true);
    ASSERT_TRUE(mirrored);
    EXPECT_THAT(mirrored->Poinits,
                ElementsAre(IsNear(Vector2(5.688889f, -1.6f)), IsNear(Vector2(0, -1.6f)), IsNear(Vector2(0, 3.2f))));
    EXPECT_THAT(mirrored->Times, ElementsAre(0, 2, 3));
    // Only the first angle differs from the plain path: the mirrored leg runs left, as the picture
    // already does, and the upward leg is the same in both.
    EXPECT_THAT(mirrored->Angles, Pointwise(FloatNear(1e-3f), {0.0f, -90.0f, -90.0f}));
    EXPECT_THAT(mirrored->Actions, ElementsAre(testing::FieldsAre(1, 1, "turn")));
}

TEST_F(PathTableExample, APictureThatFacesLeftTurnedByTheAngleFacesTheWayAhead) {
    paths.LoadConfig(1280, 720);
    for (const bool isMirror : {false, true}) {
        const auto path = paths.GetPath(300, isMirror);
        ASSERT_TRUE(path);
        // The last point has no next one to face, so it is left out. Adding to `i`, not
        // subtracting from the unsigned size, keeps an empty path from wrapping round.
        for (size_t i = 0; i + 1 < path->Poinits.size(); ++i) {
            const Vector3 facing = FromEuler({0, 0, path->Angles[i]}) * Vector3(-1, 0, 0);
            const Vector2 ahead = glm::normalize(path->Poinits[i + 1] - path->Poinits[i]);
            EXPECT_THAT(Vector2(facing), IsNear(ahead)) << "point " << i << (isMirror ? " of the mirror image" : "");
        }
    }
}

TEST_F(PathTableExample, EitherTableMissingIsAnErrorThatNamesIt) {
    // Nothing puts a removed file back, so both are gone in the second round, and the error must
    // then name "path.bytes". That text is not part of "path_mirror.bytes", so one message cannot
    // pass for the other.
    for (const std::string table : {"path_mirror.bytes", "path.bytes"}) {
        std::filesystem::remove(folder.Path() / "Assets/GameRes/Config/Path" / table);
        EXPECT_THAT([&] { paths.LoadConfig(1280, 720); }, testing::ThrowsMessage<IoError>(testing::HasSubstr(table)));
    }
}

}  // namespace
