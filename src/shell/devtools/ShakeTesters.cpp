/*
 * Tries out screen shakes on key presses. ShakeTest moves and scales its own object along a fixed
 * curve, and LateUpdate carries that movement over to the fish, the 2D model or the 3D camera by
 * the offsets measured in Start. TestShake runs one curve on two objects, one by actions and one
 * by tweens, and logs both positions side by side. Both testers advance the action manager in
 * their own Update, and a flag marks how long the following or the logging goes on.
 */
#include "shell/devtools/ShakeTesters.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "shell/action/GActionManager.h"

using namespace Engine;
using namespace Fish;

namespace {

using Curve = std::vector<Vector2>;

constexpr float MoveSeconds = 1.0f / 30;
constexpr float Third = 1.0f / 3;

/// Out to each of the points, and back to the middle after each.
Curve OutAndBack(const Curve& points) {
    Curve curve;
    for (const Vector2 point : points) {
        curve.insert(curve.end(), {point, Vector2(0)});
    }
    return curve;
}

/// Down to the left and down to the right, by each of the distances.
Curve Jolts(std::initializer_list<float> distances) {
    Curve points;
    for (const float distance : distances) {
        // A distance of 0.36 gives (-0.36, -0.36) and (0.36, -0.36), and with the returns to the
        // middle four entries of the curve.
        points.insert(points.end(), {Vector2(-distance), Vector2(distance, -distance)});
    }
    return OutAndBack(points);
}

Curve ShakeCurve1() {
    // clang-format off
    return OutAndBack({{-0.18, -0.18}, {0.18, -0.18}, {-0.16, -0.16}, {0.14, 0.14}, {-0.12, -0.12}, {0.12, -0.12},
                       {-0.1, -0.1}, {0.1, 0.1}, {-0.08, -0.08}, {0.06, -0.06}, {-0.04, -0.04}, {-0.04, 0.04},
                       {-0.02, -0.02}, {0.02, 0.02}});
    // clang-format on
}

Curve ShakeCurve2() {
    // Ten distances become 40 moves, about 1.33 s in all.
    return Jolts({0.36f, 0.3f, 0.24f, 0.21f, 0.18f, 0.15f, 0.12f, 0.09f, 0.06f, 0.03f});
}

Curve TestShakeCurve() {
    // The distances are twice those of ShakeCurve2, in the same order.
    return Jolts({0.72f, 0.6f, 0.48f, 0.42f, 0.36f, 0.3f, 0.24f, 0.18f, 0.12f, 0.06f});
}

std::vector<GAction::Ptr> MovesAlong(const Curve& curve) {
    std::vector<GAction::Ptr> moves;
    for (const Vector2 point : curve) {
        moves.push_back(GAction::MoveTo(MoveSeconds, {point, 0}, false));
    }
    return moves;
}

TweenSequence Pulse(Camera& camera, float wide, float narrow, float inSeconds, float outSeconds) {
    const Delegate<void(float)> write(&camera, [&camera](float degrees) { camera.FieldOfView = degrees; });
    // A narrower field of view enlarges the picture, so this zooms in and then out again to where
    // it began.
    return TweenSequence(camera.Owner()).Float(inSeconds, wide, narrow, write).Float(outSeconds, narrow, wide, write);
}

}  // namespace

void ShakeTest::Start() {
    Tween::Initialize();
    FindSceneObjects();
    if (!HasSceneObjects()) return;

    // These resting values are read before any shake. EndShake and the zoom go back to them, not
    // to whatever the camera holds at the time.
    _sceneCamera3DRootPos = SceneRoot3DCameraObj->GetTransform().LocalPosition();
    _sceneCamera3DFieldOfView = SceneCamera3D->FieldOfView;
    _sceneCamera2DRootPos = SceneRoot2DCameraObj->GetTransform().LocalPosition();
    SceneRoot3D->SetActive(Is3DScene);
    SceneRoot2D->SetActive(!Is3DScene);

    const Vector3 own = GetTransform().Position();
    // Each offset leads from the follower to this object, so subtracting it from a later position
    // of this object gives the follower's place.
    _offset1 = own - FishRoot->GetTransform().Position();
    _offset2 = own - Scene2DModel->GetTransform().Position();
    _offset3 = own - SceneRoot3DCameraObj->GetTransform().Position();
}

void ShakeTest::FindSceneObjects() {
    // The names are gathered first, so that one error lists all that is missing.
    std::vector<std::string> missing;
    const auto find = [&](const std::string& name) {
        const auto object = Scene::Find(name);
        if (!object) missing.push_back('"' + name + '"');
        return object;
    };
    const auto cameraOn = [&](const Ref<SceneObject>& object) {
        const auto camera = object ? object->GetComponent<Camera>() : nullptr;
        if (object && !camera) missing.push_back("a camera on \"" + object->Name() + '"');
        return camera;
    };
    SceneRoot3DCameraObj = find("room_camera_3dscene");
    SceneRoot3D = find("room_bg_meirenyu");
    SceneCamera3D = cameraOn(SceneRoot3DCameraObj);
    SceneRoot2DCameraObj = find("room_camera_2dscene");
    SceneRoot2D = find("room_jidihanyu2d");
    SceneCamera2D = cameraOn(SceneRoot2DCameraObj);
    FishRoot = find("FishRoot");
    Scene2DModel = find("scene_root");
    Scene3DModel = find("scene_root1");
    if (!missing.empty()) Log::Error(fmt::format("ShakeTest misses in the scene: {}", fmt::join(missing, ", ")));
}

// Asked every frame, since the room may be unloaded before the tester is.
bool ShakeTest::HasSceneObjects() const {
    // The camera objects are not asked for themselves, since a camera is only found on an object
    // that was there.
    return SceneRoot3D && SceneRoot2D && SceneCamera3D && SceneCamera2D && FishRoot && Scene2DModel && Scene3DModel;
}

void ShakeTest::Update() {
    if (!HasSceneObjects()) return;
    // The resting field of view is passed on, not the current one, so a key pressed during a zoom
    // still ends at the right value.
    const float fov = _sceneCamera3DFieldOfView;
    if (Input::GetKeyDown(KeyCode::A)) {
        CreateShake1();
        if (Is3DScene) Create3dSceneScaleShakeCurve1(*SceneCamera3D, fov, SceneScaleMultiple).Play();
    }
    if (Input::GetKeyDown(KeyCode::B)) {
        CreateShake2();
        if (Is3DScene) Create3dSceneScaleShakeCurve2(*SceneCamera3D, fov, SceneScaleMultiple).Play();
    }
    GActionManager::inst().Update();
}

void ShakeTest::LateUpdate() {
    // The actions advance in Update, so by now this object stands where the frame leaves it.
    if (_isInShake && HasSceneObjects()) Follow();
}

void ShakeTest::CreateShake1() {
    // The scaling takes about 0.67 s, less than the moves, so the scale is back at 1 before
    // EndShake follows for the last time.
    RunShake(ShakeCurve1(), {GAction::ScaleTo(8 * MoveSeconds, 1.07f, 1.07f, 1), GAction::ScaleTo(0.4f, 1, 1, 1)});
}

void ShakeTest::CreateShake2() {
    // In, hold and out take a third of a second each, which again ends before the moves do.
    RunShake(ShakeCurve2(),
             {GAction::ScaleTo(Third, 1.12f, 1.12f, 1), GAction::DelayTime(Third), GAction::ScaleTo(Third, 1, 1, 1)});
}

void ShakeTest::RunShake(const Curve& curve, const std::vector<GAction::Ptr>& scaling) {
    _isInShake = true;
    GetTransform().SetLocalPosition({0, 0, 0});
    auto moves = MovesAlong(curve);
    // The end hangs on the moves alone. The scaling runs beside them as a sequence of its own.
    moves.push_back(GAction::CallFunc({this, &ShakeTest::EndShake}));
    GameObjectExtension::RunAction(Owner(), GAction::Sequence(moves));
    GameObjectExtension::RunAction(Owner(), GAction::Sequence(scaling));
}

void ShakeTest::EndShake() {
    // The flag falls before the objects are checked, so the shake ends even when the room is gone.
    _isInShake = false;
    if (!HasSceneObjects()) return;
    Follow();  // No late update follows the last move, and the followers would stay a frame short of home.
    const auto camera = Is3DScene ? SceneRoot3DCameraObj : SceneRoot2DCameraObj;
    camera->GetTransform().SetPosition(Is3DScene ? _sceneCamera3DRootPos : _sceneCamera2DRootPos);
}

void ShakeTest::Follow() const {
    const Vector3 own = GetTransform().Position();
    const auto follow = [&](SceneObject& follower, Vector3 offset) {
        follower.GetTransform().SetPosition(own - offset);
        follower.GetTransform().SetLocalScale(GetTransform().LocalScale());
    };
    follow(*FishRoot, _offset1);
    // In a 2D scene the model follows in position and scale. In a 3D scene the camera moves
    // instead, and the field of view set going in Update stands in for the scaling.
    if (!Is3DScene) return follow(*Scene2DModel, _offset2);
    // The shift is how far a full follow would take the camera from its saved position.
    // ScenePosMultiple then scales it: a shift of 0.36 with a multiple of 0.5 moves the camera by
    // 0.18.
    const Vector3 shift = own - _offset3 - _sceneCamera3DRootPos;
    SceneRoot3DCameraObj->GetTransform().SetPosition(shift * ScenePosMultiple + _sceneCamera3DRootPos);
}

TweenSequence ShakeTest::Create3dSceneScaleShakeCurve1(Camera& camera, float fov, float scaleMultiple) {
    // The times match the scaling in CreateShake1. A field of view of 60 with a multiple of 1.2
    // narrows to 50.
    return Pulse(camera, fov, fov / scaleMultiple, 8 * MoveSeconds, 0.4f);
}

TweenSequence ShakeTest::Create3dSceneScaleShakeCurve2(Camera& camera, float fov, float scaleMultiple) {
    // There is no hold between the halves, so the zoom ends a third of a second before the scaling
    // of CreateShake2.
    return Pulse(camera, fov, fov / scaleMultiple, Third, Third);
}

void TestShake::Start() {
    Tween::Initialize();
    // The scale applies to the whole game, not to the two objects alone. At a tenth, a move of
    // 1/30 s of game time lasts a third of a second.
    Time::SetScale(0.1f);
    if (!obj1 || !obj2) Log::Error("TestShake has nothing to shake: set obj1 and obj2");
}

void TestShake::Update() {
    if (Input::GetKeyDown(KeyCode::A) && obj1 && obj2) {
        // Both objects start in the same frame on the same curve, so a difference in the log comes
        // from the way they are driven.
        _inLog = true;
        CreateCube1Curve1();
        CreateCube2Curve1();
    }
    GActionManager::inst().Update();
}

void TestShake::LateUpdate() {
    if (!_inLog || !obj1 || !obj2) return;
    Log::Error(fmt::format("{}    {}", obj1->GetTransform().LocalPosition(), obj2->GetTransform().LocalPosition()));
}

void TestShake::CreateCube1Curve1() {
    GameObjectExtension::RunAction(obj1, GAction::Sequence(MovesAlong(TestShakeCurve())));
}

void TestShake::CreateCube2Curve1() {
    TweenSequence sequence(obj2);
    for (const Vector2 point : TestShakeCurve()) {
        sequence.MoveToLocal(MoveSeconds, {point, 0});
    }
    // The logging stops when the tween sequence is disposed, whether or not the actions on `obj1`
    // have finished.
    sequence.Play().OnDispose({this, [this] { _inLog = false; }});
}

// Start looks up the object and camera fields by name, so values given to them beforehand are
// replaced. Is3DScene and the two multiples keep theirs.
ENGINE_REFLECT(ShakeTest) {
    type.Base<Component>()
        .Field("Is3DScene", &ShakeTest::Is3DScene)
        .Field("ScenePosMultiple", &ShakeTest::ScenePosMultiple)
        .Field("SceneScaleMultiple", &ShakeTest::SceneScaleMultiple)
        .Field("SceneRoot3D", &ShakeTest::SceneRoot3D)
        .Field("SceneRoot2D", &ShakeTest::SceneRoot2D)
        .Field("SceneRoot3DCameraObj", &ShakeTest::SceneRoot3DCameraObj)
        .Field("SceneRoot2DCameraObj", &ShakeTest::SceneRoot2DCameraObj)
        .Field("SceneCamera3D", &ShakeTest::SceneCamera3D)
        .Field("SceneCamera2D", &ShakeTest::SceneCamera2D)
        .Field("FishRoot", &ShakeTest::FishRoot)
        .Field("Scene2DModel", &ShakeTest::Scene2DModel)
        .Field("Scene3DModel", &ShakeTest::Scene3DModel);
}

ENGINE_REFLECT(TestShake) {
    type.Base<Component>().Field("obj1", &TestShake::obj1).Field("obj2", &TestShake::obj2);
}
