/*
 * Copies the state of one light into the materials of a skinned mesh. The light is looked up by
 * tag, its values are packed into a property sheet in every Update, and Write merges that sheet
 * into each material. The switch travels the same way, in a sheet of its own, on enabling and
 * disabling.
 */
#include "shell/render/lighting/CustomMainLight.h"

#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

using namespace Engine;

void CustomMainLight::Awake() {
    _skinRender = GetComponent<SkinnedMeshRenderer>();
    FindLight();
}

void CustomMainLight::OnEnable() {
    FindLight();
    SetSwitch(1);
}

void CustomMainLight::Update() {
    // Without a light nothing is written, and the materials keep their last values.
    if (_mainLight) Write(LightValues());
}

void CustomMainLight::OnDisable() {
    SetSwitch(0.5f);
}

void CustomMainLight::FindLight() {
    // With an empty tag, the light set in the field stays in use.
    if (_lightTag.empty()) return;
    if (const auto holder = Scene::FindWithTag(_lightTag)) _mainLight = holder->GetComponent<Light>();
}

PropertySheet CustomMainLight::LightValues() const {
    const Transform& pose = _mainLight->GetTransform();
    PropertySheet values;
    // With a w of 0 in `_right` the light's position has no effect. Normalizing removes the scale:
    // the axis (0, 0, 1, 0) under a scale of 2 becomes (0, 0, 2, 0), then (0, 0, 1, 0) again.
    values.SetVector(_dirname, Normalized(Trs(pose.Position(), pose.Rotation(), pose.LossyScale()) * _right));
    values.SetColor(_colorname, _mainLight->LightColor * _mainLight->Intensity);
    values.SetFloat(_meshLayer, _mainLight->RenderingLayerMask);
    return values;
}

void CustomMainLight::SetSwitch(float value) {
    PropertySheet values;
    values.SetFloat("_Custom_Main_Light_On", value);
    Write(values);
}

void CustomMainLight::Write(const PropertySheet& values) {
    if (!_skinRender) return;
    for (const auto& material : _skinRender->Materials()) {
        if (material) material->Merge(values);
    }
}

ENGINE_REFLECT(CustomMainLight) {
    type.Base<Component>()
        .Field("_lightTag", &CustomMainLight::_lightTag)
        .Field("_mainLight", &CustomMainLight::_mainLight)
        .Field("_right", &CustomMainLight::_right)
        .Field("_dirname", &CustomMainLight::_dirname)
        .Field("_colorname", &CustomMainLight::_colorname)
        .Field("_meshLayer", &CustomMainLight::_meshLayer);
}
