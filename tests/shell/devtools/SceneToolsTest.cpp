#include "Keys.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Settings.h"
#include "engine/gfx/pipeline/QualitySettings.h"
#include "engine/kit/GameObjectPool.h"
#include "engine/kit/RequestQueue.h"
#include "engine/kit/TcpModule.h"
#include "engine/kit/Tween.h"
#include "engine/plugins/SoundMiddleware.h"
#include "engine/scene/Scene.h"
#include "hosting/ContentHost.h"
#include "shell/devtools/DemoBoot.h"
#include "shell/devtools/GOControl.h"
#include "shell/devtools/ShowAvatarManager.h"
#include "shell/devtools/SmallTesters.h"
#include "shell/devtools/WindowExpandCollapseTester.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"

using namespace Engine;
using namespace Support;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::StartsWith;

namespace {

std::vector<std::string> ActiveNames() {
    std::vector<std::string> names;
    for (const auto& object : Scene::ActiveObjects()) {
        names.push_back(object->Name());
    }
    return names;
}

Vector3 PositionOf(std::string_view name) {
    return Scene::Find(name)->GetTransform().Position();
}

/// A tool with three fish to browse, and an active and an inactive child.
class SceneTool : public testing::Test {
protected:
    SceneTool() {
        for (const std::string name : {"a", "b", "c", "room"}) {
            folder.Write(name + ".json", R"({"position": [1, 2, 3]})");
        }
        Scene::LoadFile(folder.Write("scene.json", R"({"objects": [{"name": "tool",
            "components": [{"type": "GOControlDelate", "_scene": "room.json", "_fish": "a.json",
                            "_allfish": ["a.json", "b.json", "c.json"]}],
            "children": [{"name": "shown"}, {"name": "hidden", "active": false}]}]})"));
        tool = Scene::Find("tool")->GetComponent<GOControlDelate>();
    }

    TempFolder folder;
    LogCapture log;
    Ref<GOControlDelate> tool;
};

/// Calls the tool from the middle of a frame, and is destroyed by it.
struct Caller final : Component {
    void Update() override { tool->CustomScene(); }
    Ref<GOControlDelate> tool;
};

TEST_F(SceneTool, BrowsesTheFishAndPausesOnceAtTheEnd) {
    for (const char* expected : {"a", "b", "c", "c", "a"}) {
        tool->CreatNextFish();
        ASSERT_THAT(ActiveNames(), ElementsAre("tool", "shown", expected));
        EXPECT_EQ(PositionOf(expected), Vector3(1, 2, 110));
    }
}

TEST_F(SceneTool, HidesOnlyTheFirstActiveObjectOfAName) {
    const auto first = SceneObject::Create("FishRoot"), second = SceneObject::Create("FishRoot");
    SceneObject::Create("room_camera_seat");
    tool->HideAllFish();
    tool->HideAllPaoTai();
    tool->HideAllPaoTai();
    EXPECT_THAT(ActiveNames(), ElementsAre("tool", "shown", "FishRoot"));
    EXPECT_TRUE(second->ActiveSelf());
}

TEST_F(SceneTool, OpenHidesTheLastingRootsOfTheServices) {
    Tween::Initialize();
    RequestQueue::Initialize();
    TcpModule::Initialize();
    AssetManager::Initialize();
    GameObjectPool::Initialize();
    Spawn<GOControlTest>("Boot");
    SceneObject::Create("SonellGlobal", Spawn<GOControlTest>("Bootleg")->GetTransform());
    SceneObject::Create("Reporter");
    ASSERT_EQ(Scene::Roots().size(), 9);

    tool->Open();
    EXPECT_THAT(ActiveNames(), ElementsAre("tool", "shown", "Bootleg", "SonellGlobal", "Reporter"));
    EXPECT_THAT(log.Errors(), ElementsAre("find!!!!"));
}

TEST_F(SceneTool, CustomSceneDestroysEveryOtherActiveObject) {
    const auto asleep = Instantiate(R"({"active": false})");
    const auto below =
        Instantiate(R"({"children": [{"children": [{}]}, {"active": false}]})")->Hierarchy(Inactive::Include);
    Spawn<GOControlTest>("lasting");
    Spawn<Caller>()->tool = tool;
    Spawn<AutoRotate>();
    StepFrames(3);

    EXPECT_THAT(ActiveNames(), ElementsAre("tool", "shown", "room", "a"));
    EXPECT_EQ(PositionOf("room"), Vector3(1, 2, 3));
    EXPECT_EQ(PositionOf("a"), Vector3(1, 2, 110));
    EXPECT_TRUE(asleep && tool->GetTransform().Find("hidden"));
    EXPECT_THAT(below, testing::Each(testing::IsFalse()));
    EXPECT_THAT(log.Errors(), ElementsAre("my count:2", "CustomScene!!!!"));
}

TEST_F(SceneTool, CustomSceneFinishesWhenItGoesWithItsOwnParent) {
    tool->GetTransform().SetParent(SceneObject::Create("parent")->GetTransform());
    Spawn<Caller>()->tool = tool;
    StepFrames(3);
    EXPECT_FALSE(tool);
    EXPECT_THAT(ActiveNames(), ElementsAre("room", "a"));
}

const std::string RoomName = "room_meirenyu2d", FishName = "fish_23003_huangjinshuangjisha";

/// The packed room stands at x = 1, and the unpacked one at x = 2.
class Demo : public testing::Test {
protected:
    Demo() {
        host.Write("packages.json", R"({"packages": [{"name": "DemoPackage"}]})");
        host.Write("DemoPackage/Assets/" + FishName + ".json", R"({"position": [7, 7, 7]})");
        host.Write("DemoPackage/Assets/" + RoomName + ".json", R"({"position": [1, 0, 0]})");
        host.Publish("1");
        host.Write("DemoPackage/Assets/" + RoomName + ".json", R"({"position": [2, 0, 0]})");
    }

    void Boot(bool inEditor, bool editorPlayMode = true) {
        const Json content{{"folder", host.ContentFolder().string()}, {"builtIn", host.Options.Packages.string()}};
        Settings::Overlay({{"inEditor", inEditor}, {"content", content}});
        Spawn<DemoBoot>()->EditorPlayMode = editorPlayMode;
        ASSERT_TRUE(StepUntil([&] { return Scene::Find(FishName) || log.Count(" failed：") > 0; }));
        StepFrames(10);
    }

    void ExpectShown(const std::string& mode, float roomX) {
        EXPECT_THAT(log.Lines(), ElementsAre("EditorPlayMode=" + mode));
        EXPECT_EQ(PositionOf(RoomName), Vector3(roomX, 0, 0));
        EXPECT_EQ(PositionOf(FishName), Vector3(0, 0, 105));
    }

    void ExpectFailure(const std::string& step, const std::string& reason) {
        ASSERT_EQ(log.Count(" failed："), 1);
        EXPECT_THAT(log.Errors().back(), testing::AllOf(StartsWith(step + " failed："), HasSubstr(reason)));
        EXPECT_FALSE(Scene::Find(FishName));
    }

    void RemoveContent(const std::string& path) { std::filesystem::remove_all(host.ContentFolder() / path); }

    ContentHost host;
    LogCapture log;
};

TEST_F(Demo, SimulatesInTheEditor) {
    Boot(true);
    ExpectShown("True", 2);
}

TEST_F(Demo, RunsOfflineOutsideTheEditorWhateverTheSceneSays) {
    Boot(false);
    ExpectShown("False", 1);
}

TEST_F(Demo, RunsOfflineInTheEditorWhenAsked) {
    Boot(true, false);
    ExpectShown("False", 1);
}

TEST_F(Demo, StopsWithoutItsFolder) {
    RemoveContent("DemoPackage");
    Boot(true);
    ExpectFailure("InitializeAsync", "DemoPackage");
}

TEST_F(Demo, StopsWithoutAVersion) {
    std::filesystem::remove(host.Options.Packages / "DemoPackage.version");
    Boot(false);
    ExpectFailure("RequestPackageVersionAsync", "DemoPackage.version");
}

TEST_F(Demo, StopsWithoutAManifest) {
    std::filesystem::remove(host.Options.Packages / "DemoPackage_1.manifest");
    Boot(false);
    ExpectFailure("UpdatePackageManifestAsync", "DemoPackage_1.manifest");
}

TEST_F(Demo, StopsWithoutTheRoom) {
    RemoveContent("DemoPackage/Assets/" + RoomName + ".json");
    Boot(true);
    ExpectFailure("LoadAssetAsync bg", RoomName);
}

TEST_F(Demo, KeepsTheRoomWithoutTheFish) {
    RemoveContent("DemoPackage/Assets/" + FishName + ".json");
    Boot(true);
    ExpectFailure("LoadAssetAsync fish", FishName);
    EXPECT_TRUE(Scene::Find(RoomName));
}

TEST(WindowTester, TakesOneKeyAFrameAndLogsEachEnd) {
    const auto tester = Instantiate(R"({"rect": {}, "components": [{"type": "DeformableRawImage"},
        {"type": "WindowExpandCollapse"}, {"type": "WindowExpandCollapseTester"}]})")
                            ->GetComponent<WindowExpandCollapseTester>();
    const LogCapture log;
    const auto expandedAfter = [&](std::initializer_list<KeyCode> keys) {
        Press(keys);
        StepFrames(40);
        return tester->GetComponent<WindowExpandCollapse>()->IsExpanded();
    };
    EXPECT_FALSE(expandedAfter({KeyCode::Q, KeyCode::E, KeyCode::Space}));
    EXPECT_TRUE(expandedAfter({KeyCode::Q, KeyCode::E}));
    EXPECT_FALSE(expandedAfter({KeyCode::Q}));
    tester->logOnComplete = false;
    EXPECT_TRUE(expandedAfter({KeyCode::Space}));
    tester->enableKeyTest = false;
    EXPECT_TRUE(expandedAfter({KeyCode::Space}));
    EXPECT_THAT(log.Lines(), ElementsAre("[WindowExpandCollapseTester] Toggle 完成，当前 IsExpanded = False",
                                         "[WindowExpandCollapseTester] Expand 完成，当前 IsExpanded = True",
                                         "[WindowExpandCollapseTester] Collapse 完成，当前 IsExpanded = False"));
}

TEST(WindowTester, WarnsOnceWithoutAWindow) {
    const LogCapture log;
    Spawn<WindowExpandCollapseTester>();
    for (const KeyCode key : {KeyCode::Space, KeyCode::E, KeyCode::Q}) {
        Tap(key);
    }
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("未找到 WindowExpandCollapse")));
}

TEST(AutoRotate, TurnsAboutYAloneAndTheSoundTurnsWithIt) {
    const auto object = Instantiate(R"({"position": [1, 2, 3], "rotation": [30, 0, 0],
        "components": [{"type": "AutoRotate", "rotateSpeed": 45}, {"type": "SoundOrientationController"}]})");
    StepFrames(120);
    const SoundEmitter& sound = *object->GetComponent<SoundEmitter>();
    EXPECT_EQ(sound.Position, Vector3(1, 2, 3));
    EXPECT_THAT(sound.Forward, IsNear(Vector3(0.866, -0.5, 0), 1e-3f));
    EXPECT_THAT(sound.Up, IsNear(Vector3(0.5, 0.866, 0), 1e-3f));
}

TEST(LaserTest, PutsTheEndOfItsBeamOnTheTarget) {
    const auto laser = Instantiate(R"({
        "components": [{"type": "LaserTest", "LaserPoint": "./muzzle", "Target": "./target", "LaserObject": "./muzzle/beam"}],
        "children": [{"name": "target"},
                     {"name": "muzzle", "position": [1, 1, 0], "scale": [2, 2, 2],
                      "children": [{"name": "beam", "scale": [0.3, 1, 0.7]}]}]})")
                           ->GetComponent<LaserTest>();
    const Transform& beam = laser->LaserObject->GetTransform();
    for (const Vector2 target : {Vector2(5, 1), Vector2(-5, 1), Vector2(1, -3), Vector2(4, 5), Vector2(1, 1)}) {
        laser->Target->GetTransform().SetPosition({target, 9});
        StepFrames();
        EXPECT_THAT(beam.TransformPoint(Axis::Up), IsNear(Vector3(target, 0)));
    }
    EXPECT_THAT(beam.Up(), IsNear(Axis::Up));
    EXPECT_EQ(beam.LocalScale(), Vector3(0.3f, 0, 0.7f));
}

/// Where the characters stand once that many have been laid out.
std::vector<Vector3> LayOut(size_t count) {
    const auto manager = Instantiate(R"({"position": [5, 5, 5],
        "components": [{"type": "ShowAvatarManager", "_parent": ".", "_data": {}}]})")
                             ->GetComponent<ShowAvatarManager>();
    manager->_data->_goes.assign(count, std::make_shared<Template>(Json{{"position", {9, 2, 9}}}, nullptr, "avatar"));
    StepFrames();
    std::vector<Vector3> positions;
    for (const auto& child : manager->GetTransform().Children()) {
        positions.push_back(child->Position());
    }
    return positions;
}

TEST(Showcase, LaysCharactersOutInRingsUpToItsEdge) {
    const LogCapture log;
    std::vector<Vector3> expected;
    for (const auto& [x, z] :
         {std::pair(0, 0), {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {2, -1}}) {
        expected.emplace_back(x * 30, 2, z * 30);
    }
    EXPECT_EQ(LayOut(10), expected);
    EXPECT_EQ(QualitySettings::Level(), 6);
    EXPECT_THAT(LayOut(0), IsEmpty());
    EXPECT_EQ(LayOut(1369).back(), Vector3(540, 2, -540));
    EXPECT_THAT(log.Errors(), IsEmpty());

    EXPECT_EQ(LayOut(1400).size(), 1369);
    Spawn<ShowAvatarManager>();
    StepFrames(3);
    EXPECT_THAT(log.Errors(), ElementsAre("avatar数据量超限！！！", HasSubstr("_data")));
}

}  // namespace
