// What the scenes "lighting" and "ui_camera" do on their keys: the calls that game logic makes on the renderer.

#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Input.h"
#include "engine/scene/Transform.h"
#include "shell/render/feeders/EffectMaterialPropertyAlert.h"
#include "shell/render/feeders/ScanLight.h"
#include "shell/render/pipeline/BlitPass.h"
#include "shell/render/pipeline/KplRenderPipeline.h"

using namespace Engine;

// Two independent components poll the keyboard in `Update` and flip renderer state when a key goes
// down. The first keeps a flag for each dimmed layer, but reads from its own object whether the
// scan light is on. The second stores no state of its own: it flips static values that the render
// pipeline shares.
class LightingKeys final : public Component {
public:
    Ref<EffectMaterialPropertyAlert> Alert;
    std::vector<Ref<SceneObject>> Fish;

private:
    void Start() override {
        for (const auto& fish : Fish) {
            Alert->ChangeColorFish(fish);
        }
        Alert->RecoverSceneColor();
        Alert->RecoverFishColor();
    }

    void Update() override {
        if (Input::GetKeyDown(KeyCode::Alpha1)) SwitchDimming(0);
        if (Input::GetKeyDown(KeyCode::Alpha2)) SwitchDimming(1);
        if (Input::GetKeyDown(KeyCode::L)) SwitchScanLight();
    }

    void SwitchDimming(int layer) {
        // `layer` indexes both `_isDimmed` and `Alert->Factors`, so it must be 0 or 1. The first
        // press passes the layer's own factor, the second passes 1.
        _isDimmed[layer] = !_isDimmed[layer];
        Alert->ChangeFactorWithLayer(layer, _isDimmed[layer] ? Alert->Factors[layer] : 1);
    }

    void SwitchScanLight() {
        // The component's presence is the switch: one that is found is destroyed, and the `return`
        // keeps a new one from being added.
        if (const auto scanLight = GetComponent<ScanLightMaskControl>()) return Destroy(scanLight);
        Owner().AddComponent<ScanLightMaskControl>();
    }

    std::array<bool, 2> _isDimmed{};
};

class UiCameraKeys final : public Component {
public:
    std::vector<Ref<Transform>> Spinning;

private:
    void Start() override { KplRenderPipeline::SuperCameraIndex = 0; }

    void Update() override {
        for (const auto& transform : Spinning) {
            // The angle comes from total game time, not from a sum over frames: 1.5 s gives 90
            // degrees.
            transform->SetLocalEulerAngles({0, Time::GameTime() * 60, 0});
        }
        if (Input::GetKeyDown(KeyCode::C)) BlitPass::NeedCacheRT = BlitPass::UseCacheRT = !BlitPass::UseCacheRT;
        if (Input::GetKeyDown(KeyCode::R)) BlitPass::RenderScale = BlitPass::RenderScale < 1 ? 1 : 0.5f;
    }
};

ENGINE_REFLECT(LightingKeys) {
    type.Base<Component>().Field("Alert", &LightingKeys::Alert).Field("Fish", &LightingKeys::Fish);
}

ENGINE_REFLECT(UiCameraKeys) {
    type.Base<Component>().Field("Spinning", &UiCameraKeys::Spinning);
}
