#pragma once

#include "engine/gfx/Light.h"
#include "engine/gfx/SkinnedMeshRenderer.h"

/// Lights the skinned mesh beside it with a light of its own: every frame, that light's direction, colour and
/// rendering layer go into the mesh's materials, whose "_Custom_Main_Light_On" is 1 while this is enabled.
class CustomMainLight final : public Engine::Component {
public:
    std::string _lightTag;  ///< Of the light's object; looked for on waking and on enabling.
    Engine::Ref<Engine::Light> _mainLight;
    Engine::Vector4 _right{0, 0, 1, 0};  ///< The light's axis that gives the direction.

    std::string _dirname = "_CustomMainLightDir";
    std::string _colorname = "_CustomMainLightColor";
    std::string _meshLayer = "_CustomMainLightRenderLayer";

private:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    void FindLight();
    Engine::PropertySheet LightValues() const;
    void SetSwitch(float value);
    void Write(const Engine::PropertySheet& values);

    Engine::Ref<Engine::SkinnedMeshRenderer> _skinRender;
};
