#pragma once

#include "engine/gfx/Material.h"
#include "engine/scene/Component.h"

/// After every frame, writes four lighting values into the shared material of the skinned mesh beside it, and so for
/// every user of that material.
class LitCustomPropertyPick final : public Engine::Component {
public:
    float _rimPower = 0;
    float _indirectSpecular = 0;
    Engine::Vector4 _lightRotateXYZ;  ///< Its fourth component is kept at 1.
    Engine::Vector4 _viewPosOffset;   ///< Likewise.

    std::string _rimPowerName = "_RimPower";
    std::string _indirecSpeName = "_IndirectSpecIntensity";
    std::string _lightRotateName = "_LightDirRotateZXY";
    std::string _viewPosOffsetName = "_ViewPosOffset";

private:
    void Start() override;
    void LateUpdate() override;

    std::shared_ptr<Engine::Material> _material;
};
