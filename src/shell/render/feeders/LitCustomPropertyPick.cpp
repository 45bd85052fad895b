/*
 * Takes a material once in `Start` and writes the fields into it in every `LateUpdate`, under
 * property names that are fields themselves.
 */
#include "shell/render/feeders/LitCustomPropertyPick.h"

#include "engine/gfx/SkinnedMeshRenderer.h"
#include "engine/reflect/Reflect.h"

void LitCustomPropertyPick::Start() {
    // Without a skinned mesh the material stays null and nothing is written. A material assigned
    // to the mesh later is not picked up.
    if (const auto skin = GetComponent<Engine::SkinnedMeshRenderer>()) _material = skin->SharedMaterial();
}

void LitCustomPropertyPick::LateUpdate() {
    // Comes before the null test, so both fourth components are reset even when there is no
    // material.
    _lightRotateXYZ.w = _viewPosOffset.w = 1;
    if (!_material) return;
    _material->SetFloat(_rimPowerName, _rimPower);
    _material->SetFloat(_indirecSpeName, _indirectSpecular);
    _material->SetVector(_lightRotateName, _lightRotateXYZ);
    _material->SetVector(_viewPosOffsetName, _viewPosOffset);
}

ENGINE_REFLECT(LitCustomPropertyPick) {
    using Pick = LitCustomPropertyPick;
    type.Base<Component>()
        .Field("_rimPower", &Pick::_rimPower)
        .Field("_indirectSpecular", &Pick::_indirectSpecular)
        .Field("_lightRotateXYZ", &Pick::_lightRotateXYZ)
        .Field("_viewPosOffset", &Pick::_viewPosOffset)
        .Field("_rimPowerName", &Pick::_rimPowerName)
        .Field("_indirecSpeName", &Pick::_indirecSpeName)
        .Field("_lightRotateName", &Pick::_lightRotateName)
        .Field("_viewPosOffsetName", &Pick::_viewPosOffsetName);
}
