/*
 * Plays a boss's camera shakes while its timeline runs. Start puts the boss camera on the main
 * camera's stack and gathers the shake markers once. After that, Update compares the director's
 * time with that of the frame before, and turns each marker passed into tweens on the camera's rig
 * and on the camera's active children. A check that fails at start leaves the director or the
 * marker list empty, so Update finds nothing to shake.
 */
#include "shell/devtools/BossShakeParamPreview.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/kit/Tween.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "shell/core/SceneExtensions.h"
#include "shell/logic/EventMaker.h"

using namespace Engine;

namespace {

/// Answers whether the text is a finite number.
template <class T>
bool Read(std::string_view text, T& field) {
    const auto number = ParseNumber<T>(text);
    // `field` is written only after both checks pass, so a refused text leaves its default in
    // place. An integer passes the second check whatever its value.
    if (!number || !std::isfinite(*number)) return false;
    field = *number;
    return true;
}

/// Puts the object back afterwards.
TweenHandle Shake(Ref<SceneObject> object, float strength, const BossShakeParamPreview::ShakeEventParam& param) {
    const TweenHandle handle =
        TweenSequence(object).ShakeLocal(param.Duration, Vector3(strength), param.Frequency, param.Damping).Play();
    // The capture reads the local position here, and the callback sets it again unless the object
    // was destroyed in the meantime.
    handle.OnDispose([object, rest = object->GetTransform().LocalPosition()] {
        if (!ObjectExtension::IsDestroyed(object)) object->GetTransform().SetLocalPosition(rest);
    });
    return handle;
}

}  // namespace

void BossShakeParamPreview::Start() {
    Tween::Initialize();
    const auto room = Scene::Find("room_camera_3dscene");
    const auto mainCamera = room ? room->GetComponent<Camera>() : nullptr;
    if (!mainCamera) return Log::Error("BossShakeParamPreview needs an active camera \"room_camera_3dscene\"");
    if (!BossCamera) return Log::Error("没有boss相机！");

    BossCamera->RenderType = CameraRenderType::Overlay;
    // At the front of the stack, the boss camera comes before the overlays that are already there.
    mainCamera->Stack.insert(mainCamera->Stack.begin(), BossCamera);
    CollectMarkers();
}

void BossShakeParamPreview::CollectMarkers() {
    if (!Boss) return Log::Error("没有boss预制体！");
    _director = Boss->GetComponent<PlayableDirector>();
    if (!_director) return Log::Error(fmt::format("The boss \"{}\" has no timeline director", Boss->Name()));
    if (!_director->Timeline || !_director->Timeline->Markers) return Log::Error("没有mark track！");
    if (!BossCamera->GetTransform().Parent()) return Log::Error("The boss camera needs a parent, as the rig to shake");

    for (const auto& marker : _director->Timeline->Markers->Markers) {
        const auto maker = std::dynamic_pointer_cast<EventMaker>(marker);
        if (maker && maker->EventName == "eventShake") _shakeMakers.push_back(maker);
    }
}

void BossShakeParamPreview::Update() {
    Tween::Update();
    if (!_director) return;
    const double now = _director->Time();
    const double before = std::exchange(_preTime, now);
    for (const auto& maker : _shakeMakers) {
        // The span is open at its start and closed at its end. When time goes from 1.00 to 1.02, a
        // marker at 1.02 fires now, and not again in the next frame, whose span starts there.
        // After a jump backwards no time lies in the span, and the markers ahead fire anew on the
        // next pass.
        if (before < maker->Time && maker->Time <= now) CreateShake(maker->EventParam);
    }
}

void BossShakeParamPreview::CreateShake(const std::string& shakeParam) const {
    if (!BossCamera) return;
    if (const auto param = ParseShakeParam(shakeParam)) ShakeBossCamera(*param);
}

auto BossShakeParamPreview::ParseShakeParam(const std::string& paramStr) -> std::optional<ShakeEventParam> {
    const auto refuse = [](const std::string& message) {
        Log::Error(message);
        return std::nullopt;
    };
    // "0.5|0.2|20|1" gives a duration of 0.5, a strength of 0.2, a frequency of 20 and a damping
    // of 1, and EffectStrength keeps its default of 0.01.
    const auto fields = Split(paramStr, '|');
    if (fields.size() != 4 && fields.size() != 5) return refuse("震屏参数长度错误，请检查是否包含四或五个参数！");

    ShakeEventParam param;
    if (!Read(fields[0], param.Duration)) return refuse("第一个震屏参数不正确！" + paramStr);
    if (!Read(fields[1], param.Strength)) return refuse("第二个震屏参数不正确！" + paramStr);
    if (!Read(fields[2], param.Frequency)) return refuse("第三个震屏参数不正确！" + paramStr);
    if (!Read(fields[3], param.Damping)) return refuse("第四个震屏参数不正确！" + paramStr);
    if (fields.size() == 5 && !Read(fields[4], param.EffectStrength))
        return refuse("第五个震屏参数不正确！" + paramStr);
    return param;
}

void BossShakeParamPreview::ShakeBossCamera(const ShakeEventParam& param) const {
    const Ref<SceneObject> rig = BossCamera->Owner().ParentObject();
    // Beyond the position that Shake restores, this sets the rig's scale to 1 on each axis,
    // whatever it was before.
    Shake(rig, param.Strength, param).OnDispose([rig] {
        if (!ObjectExtension::IsDestroyed(rig)) rig->GetTransform().SetLocalScale({1, 1, 1});
    });
    // The children hang below the rig, so their own shake comes on top of its movement.
    for (const auto& child : BossCamera->GetTransform().Children()) {
        if (child->Owner().ActiveSelf()) Shake(child->Owner(), param.EffectStrength, param);
    }
}

ENGINE_REFLECT(BossShakeParamPreview) {
    type.Base<Component>()
        .Field("Boss", &BossShakeParamPreview::Boss)
        .Field("BossCamera", &BossShakeParamPreview::BossCamera);
}
