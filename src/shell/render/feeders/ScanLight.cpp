/*
 * Supports a scan light in two ways: one component keeps a mask under the scene camera active for
 * as long as it lives, the other tells a material where a target lies on the screen. For the
 * latter, `Update` finds the camera and target and takes the view matrix, which `LateUpdate` then
 * uses.
 */
#include "shell/render/feeders/ScanLight.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace {

template <class T>
void FindByTagIfMissing(Ref<T>& component, const char* tag) {
    // A reference that is already set wins over the tag. An empty one is searched for again on
    // every frame until its object appears.
    if (component) return;
    if (const auto object = Scene::FindWithTag(tag)) component = object->GetComponent<T>();
}

}  // namespace

void ScanLightMaskControl::Start() {
    const auto camera = Scene::FindWithTag(CameraSceneTagName);
    if (!camera) return Log::Warning("Can not found camera object with tag : CameraScene");

    if (const auto mask = camera->GetTransform().Find("maskScene")) {
        _mask = mask->Owner();
        _mask->SetActive(true);
    }
}

void ScanLightMaskControl::OnDestroy() {
    // The mask may be gone before this component is.
    if (_mask) _mask->SetActive(false);
}

void ScreenPointCalculate::Update() {
    FindByTagIfMissing(_targetPos, ScanLightName);
    FindByTagIfMissing(_cam, CameraFishName);
    TakeView();
}

void ScreenPointCalculate::TakeView() {
    _enabled = _cam && _targetPos;
    if (!_enabled) return;
    // The right-hand matrix applies first: world to camera, then projection.
    _MVPMatrix = _cam->ProjectionMatrix() * _cam->WorldToCameraMatrix();
    _dataReceiver = GetComponent<MeshRenderer>();
}

void ScreenPointCalculate::LateUpdate() {
    // The references are tested again, as either object may have gone since `Update`.
    const auto material = _enabled && _cam && _targetPos && _dataReceiver ? _dataReceiver->GetMaterial() : nullptr;
    if (!material) return;

    Vector4 clip = _MVPMatrix * Vector4(_targetPos->Position(), 0);
    if (!_cam->Orthographic) clip = clip / clip.w;
    // A target beside the camera has no place on the screen, so the light stays where it was.
    if (IsFinite(clip)) material->SetVector(ShaderName, clip * 0.5f + 0.5f);
    // Written even when the position was skipped.
    material->SetFloat(AspectName, _cam->Aspect());
}

ENGINE_REFLECT(ScanLightMaskControl) {
    type.Base<Component>();
}

ENGINE_REFLECT(ScreenPointCalculate) {
    type.Base<Component>()
        .Field("_cam", &ScreenPointCalculate::_cam)
        .Field("_targetPos", &ScreenPointCalculate::_targetPos);
}
