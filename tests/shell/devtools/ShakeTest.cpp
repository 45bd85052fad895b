#include "Keys.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scene.h"
#include "shell/devtools/BossShakeParamPreview.h"
#include "shell/devtools/ShakeTesters.h"
#include "shell/logic/EventMaker.h"
#include "support/LogCapture.h"
#include "support/Matchers.h"

using namespace Engine;
using namespace Support;
using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

namespace {

void AdvanceTweensEveryFrame() {
    Tween::Initialize();
    Frame::Hook(FramePhase::Input).Add(Tween::Update);
}

Transform& PoseOf(std::string_view name) {
    return Scene::Find(name)->GetTransform();
}

TEST(Tween, CarriesSpareTimeIntoTheNextStepAndDisposesOnce) {
    AdvanceTweensEveryFrame();
    const auto object = SceneObject::Create("watched");
    float value = -1;
    int disposals = 0;
    const TweenHandle handle =
        TweenSequence(object).MoveToLocal(0.1f, {4, 0, 0}).Float(0.4f, 10, 20, [&](float now) { value = now; }).Play();
    handle.OnDispose([&] { ++disposals; });

    StepFrames(1, 0.2);
    Tween::Update();
    EXPECT_EQ(object->GetTransform().LocalPosition(), Vector3(4, 0, 0));
    EXPECT_FLOAT_EQ(value, 12.5f);
    EXPECT_EQ(disposals, 0);

    StepFrames(4, 0.2);
    EXPECT_EQ(value, 20);
    EXPECT_EQ(disposals, 1);
    handle.OnDispose([&] { ++disposals; });
    EXPECT_EQ(disposals, 2);
}

TEST(Tween, EndsASequenceWhoseObjectGoesOrWhoseStepThrows) {
    AdvanceTweensEveryFrame();
    const LogCapture log;
    const auto doomed = SceneObject::Create("doomed"), other = SceneObject::Create("other");
    int disposals = 0;
    const auto count = [&] { ++disposals; };
    TweenSequence(other).Float(9, 0, 1, [](float) { throw Error("broken"); }).Play().OnDispose(count);
    TweenSequence(doomed)
        .Float(0, 0, 1, [&](float) { DestroyImmediate(doomed); })
        .MoveToLocal(9, {})
        .Play()
        .OnDispose(count);
    StepFrames(3);
    EXPECT_EQ(disposals, 2);
    EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("broken")));
}

class BossShake : public testing::Test {
protected:
    static constexpr Vector3 RigAtRest{1, 2, 3}, EffectAtRest{0, 0, 5};

    struct Reach {
        float rig = 0, effect = 0;
    };

    void Build() {
        DestroyImmediate(scene);
        scene = Instantiate(R"({
            "components": [{"type": "BossShakeParamPreview", "Boss": "./boss", "BossCamera": "./rig/camera"}],
            "children": [
                {"name": "ui", "components": [{"type": "Camera"}]},
                {"name": "room_camera_3dscene", "components": [{"type": "Camera", "stack": ["../ui"]}]},
                {"name": "boss", "components": [{"type": "PlayableDirector", "playOnAwake": false}]},
                {"name": "rig", "position": [1, 2, 3], "scale": [2, 2, 2], "children": [
                    {"name": "camera", "components": [{"type": "Camera"}],
                     "children": [{"name": "effect", "position": [0, 0, 5]}, {"name": "off", "active": false}]}]}]})");
        preview = scene->GetComponent<BossShakeParamPreview>();
        director = preview->Boss->GetComponent<PlayableDirector>();
    }

    void SetMarkers(std::vector<std::shared_ptr<Marker>> markers) {
        director->Timeline = std::make_shared<TimelineAsset>();
        director->Timeline->Markers.emplace().Markers = std::move(markers);
    }

    static std::shared_ptr<Marker> At(double time, const std::string& param, const std::string& name = "eventShake") {
        const auto marker = std::make_shared<EventMaker>();
        marker->Time = time;
        marker->EventName = name;
        marker->EventParam = param;
        return marker;
    }

    /// Plays a timeline with one marker. Answers with the widest swings on any axis.
    Reach Play(const std::string& param) {
        Build();
        SetMarkers({At(0.1, param)});
        director->Play();
        Reach reach;
        const auto widen = [](float& widest, Vector3 swing) {
            widest = std::max({widest, std::abs(swing.x), std::abs(swing.y), std::abs(swing.z)});
        };
        for (int frame = 0; frame < 90; ++frame) {
            StepFrames();
            widen(reach.rig, PoseOf("rig").LocalPosition() - RigAtRest);
            widen(reach.effect, PoseOf("effect").LocalPosition() - EffectAtRest);
            EXPECT_EQ(PoseOf("camera").Find("off")->LocalPosition(), Vector3(0));
        }
        return reach;
    }

    LogCapture log;
    Ref<SceneObject> scene;
    Ref<BossShakeParamPreview> preview;
    Ref<PlayableDirector> director;
};

TEST_F(BossShake, ShakesTheRigAndTheEffectsAndEndsWhereItBegan) {
    for (const auto& [param, effectStrength] : {std::pair("1|0.5|2|0", 0.01f), {" 1 |+5e-1|2|0|0.25", 0.25f}}) {
        const Reach reach = Play(param);
        EXPECT_NEAR(reach.rig, 0.5f, 0.005f);
        EXPECT_NEAR(reach.effect, effectStrength, effectStrength / 100);
        EXPECT_EQ(PoseOf("rig").LocalPosition(), RigAtRest);
        EXPECT_EQ(PoseOf("rig").LocalScale(), Vector3(1));
        EXPECT_EQ(PoseOf("effect").LocalPosition(), EffectAtRest);
    }
    EXPECT_EQ(preview->BossCamera->RenderType, CameraRenderType::Overlay);
    EXPECT_THAT(PoseOf("room_camera_3dscene").GetComponent<Camera>()->Stack,
                ElementsAre(preview->BossCamera, testing::_));
    EXPECT_THAT(log.Errors(), IsEmpty());
}

TEST_F(BossShake, NamesTheFirstFieldThatIsWrongAndShakesNothing) {
    const std::string lengthError = "震屏参数长度错误，请检查是否包含四或五个参数！";
    const std::pair<std::string, std::string> cases[] = {
        {"1|1|1", ""},    {"1|1|1|1|1|1", ""}, {"0,5|x|1|1", "一"}, {"inf|1|1|1", "一"},
        {"1||1|1", "二"}, {"1|1|2.0|1", "三"}, {"1|1|1|nan", "四"}, {"1|1|1|1|", "五"},
    };
    for (const auto& [param, field] : cases) {
        const LogCapture errors;
        EXPECT_EQ(Play(param).rig, 0) << param;
        EXPECT_THAT(errors.Errors(),
                    ElementsAre(field.empty() ? lengthError : "第" + field + "个震屏参数不正确！" + param));
    }
}

TEST_F(BossShake, FiresAMarkerOnceEachTimeItIsPassed) {
    Build();
    SetMarkers({At(0, "start|||"), At(2, "due|||"), At(1, "other|||", "eventRoar"), std::make_shared<Marker>()});
    for (const auto& [time, firings] : {std::pair(0.0, 0), {1.9, 0}, {2, 1}, {2.5, 1}, {0.5, 1}, {9, 2}}) {
        director->SetTime(time);
        StepFrames(2);
        EXPECT_EQ(log.Count("due"), firings) << time;
    }
    EXPECT_EQ(log.Errors().size(), 2);
}

TEST_F(BossShake, AnOverlappingShakeRestoresWhatItFound) {
    Build();
    SetMarkers({At(1, "1|0.5|3|0"), At(2, "1|0.5|3|0")});
    director->SetTime(1);
    StepFrames(10);
    director->SetTime(2);
    StepFrames();
    const Vector3 displaced = PoseOf("rig").LocalPosition();
    StepFrames(90);
    EXPECT_NE(displaced, RigAtRest);
    EXPECT_EQ(PoseOf("rig").LocalPosition(), displaced);
}

TEST_F(BossShake, SaysOnceWhatTheSceneLacks) {
    const std::pair<std::function<void()>, std::string> cases[] = {
        {[] { DestroyImmediate(Scene::Find("room_camera_3dscene")); }, "room_camera_3dscene"},
        {[&] { preview->BossCamera = nullptr; }, "没有boss相机！"},
        {[&] { preview->Boss = nullptr; }, "没有boss预制体！"},
        {[&] { DestroyImmediate(Ref<Component>(director)); }, "no timeline director"},
        {[&] { director->Timeline = nullptr; }, "没有mark track！"},
        {[&] { director->Timeline->Markers.reset(); }, "没有mark track！"},
        {[] { PoseOf("camera").SetParent(nullptr); }, "needs a parent"},
    };
    for (const auto& [spoil, complaint] : cases) {
        Build();
        SetMarkers({At(0.01, "1|1|1|1")});
        director->Play();
        spoil();
        const LogCapture errors;
        StepFrames(5);
        EXPECT_THAT(errors.Errors(), ElementsAre(HasSubstr(complaint)));
        EXPECT_EQ(PoseOf("rig").LocalPosition(), RigAtRest);
    }
}

class RoomShake : public testing::Test {
protected:
    static constexpr Vector3 FishAtRest{1, 0, 0}, ModelAtRest{0, 2, 0}, CameraAtRest{0, 0, -10};

    RoomShake() {
        AdvanceTweensEveryFrame();
        Instantiate(R"({"children": [
            {"name": "room_camera_3dscene", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
            {"name": "room_camera_2dscene", "components": [{"type": "Camera"}]},
            {"name": "room_bg_meirenyu", "children": [{"name": "scene_root1"}]},
            {"name": "room_jidihanyu2d", "children": [{"name": "scene_root", "position": [0, 2, 0]}]},
            {"name": "FishRoot", "position": [1, 0, 0]}]})");
    }

    LogCapture log;
    Ref<ShakeTest> tester = Spawn<ShakeTest>();
};

TEST_F(RoomShake, MovesTheFishAndTheFlatRoomAndEndsWhereItBegan) {
    Press({KeyCode::A});
    EXPECT_FALSE(Scene::Find("room_bg_meirenyu"));
    StepFrames(14);  // The seventh move has ended.
    EXPECT_THAT(PoseOf("FishRoot").Position(), IsNear(FishAtRest + Vector3(0.14, 0.14, 0)));
    EXPECT_THAT(PoseOf("scene_root").Position(), IsNear(ModelAtRest + Vector3(0.14, 0.14, 0)));
    StepFrames(2);
    EXPECT_THAT(PoseOf("scene_root").LocalScale(), IsNear(Vector3(1.07, 1.07, 1)));
    EXPECT_EQ(tester->SceneCamera3D->FieldOfView, 60);

    StepFrames(30, 0.043);
    EXPECT_THAT(PoseOf("FishRoot").Position(), IsNear(FishAtRest));
    EXPECT_THAT(PoseOf("scene_root").Position(), IsNear(ModelAtRest));
    EXPECT_THAT(PoseOf("FishRoot").LocalScale(), IsNear(Vector3(1)));
}

TEST_F(RoomShake, MovesAndPulsesTheCameraOfADeepRoom) {
    tester->Is3DScene = true;
    tester->ScenePosMultiple = 2;
    tester->SceneScaleMultiple = 1.5f;
    Press({KeyCode::B});
    EXPECT_FALSE(Scene::Find("room_jidihanyu2d"));
    StepFrames(6);
    EXPECT_THAT(PoseOf("room_camera_3dscene").Position(), IsNear(CameraAtRest + Vector3(0.72, -0.72, 0)));
    StepFrames(14);
    EXPECT_NEAR(tester->SceneCamera3D->FieldOfView, 40, 0.01f);
    EXPECT_THAT(PoseOf("FishRoot").LocalScale(), IsNear(Vector3(1.12, 1.12, 1)));

    StepFrames(70);
    EXPECT_EQ(PoseOf("room_camera_3dscene").Position(), CameraAtRest);
    EXPECT_EQ(tester->SceneCamera3D->FieldOfView, 60);
    EXPECT_EQ(tester->Scene2DModel->GetTransform().Position(), ModelAtRest);
}

TEST_F(RoomShake, StopsFollowingWhenTheFirstOfTwoShakesEnds) {
    Tap(KeyCode::A);
    StepFrames(38);
    Tap(KeyCode::A);
    StepFrames(17);
    const Vector3 fish = PoseOf("FishRoot").Position();
    StepFrames(3);
    EXPECT_GT(glm::length(tester->GetTransform().Position()), 0.05f);
    EXPECT_EQ(PoseOf("FishRoot").Position(), fish);
}

TEST_F(RoomShake, SaysOnceWhatTheSceneLacks) {
    DestroyImmediate(Scene::Find("scene_root"));
    DestroyImmediate(Ref<Component>(PoseOf("room_camera_2dscene").GetComponent<Camera>()));
    Tap(KeyCode::A);
    EXPECT_EQ(PoseOf("FishRoot").Position(), FishAtRest);
    EXPECT_THAT(log.Errors(), ElementsAre(testing::EndsWith(R"(a camera on "room_camera_2dscene", "scene_root")")));
}

TEST(TestShake, LogsBothObjectsUntilTheSlowOneIsDone) {
    AdvanceTweensEveryFrame();
    const LogCapture log;
    Instantiate(R"({"components": [{"type": "TestShake", "obj1": "./a", "obj2": "./b"}],
                    "children": [{"name": "a"}, {"name": "b"}]})");
    StepFrames(2);
    EXPECT_THAT(log.Errors(), IsEmpty());

    Press({KeyCode::A});
    StepFrames(2);
    EXPECT_EQ(log.Errors().back(), "(-0.72, -0.72, 0.00)    (-0.07, -0.07, 0.00)");
    StepFrames(900);
    EXPECT_NEAR(log.Errors().size(), 800, 2);
    EXPECT_THAT(PoseOf("a").Position(), IsNear(Vector3(0)));
    EXPECT_THAT(PoseOf("b").Position(), IsNear(Vector3(0)));
}

}  // namespace
