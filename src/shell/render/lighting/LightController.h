#pragma once

#include <unordered_map>

#include "engine/gfx/SkinnedMeshRenderer.h"
#include "shell/render/lighting/CannonLight.h"

/// After every frame, writes a cannon's entries of the light table into the materials of the skinned meshes below it.
/// Disabling it switches the values off, and forgets the entries.
class LightController final : public Engine::Component {
public:
    using Skin = Engine::Ref<Engine::SkinnedMeshRenderer>;

    const std::shared_ptr<CannonLight::CannonLightScriptable>& CannonLightData() const { return m_CannonLightData; }
    void SetCannonLightData(std::shared_ptr<CannonLight::CannonLightScriptable> table) { m_CannonLightData = table; }

    /// Whether the values are written even though no cannon has been named.
    bool IsEditor() const { return m_IsEditor; }
    void SetIsEditor(bool isEditor) { m_IsEditor = isEditor; }

    // What it found when it was enabled: the meshes, their own materials, and the values for each of those.
    const std::vector<Skin>& SkinnedMeshRenderers() const { return m_SkinnedMeshRenderers; }
    const std::unordered_map<Skin, Engine::MaterialList>& SkinMatMap() const { return m_SkinMatMap; }
    const std::unordered_map<Skin, CannonLight::MaterialDataList>& SkinMatDataMap() const { return m_SkinMatDataMap; }

    /// Names the cannon and its seat, from 1 to 4. The table is read at the component's start, so call it before that.
    /// Ignored without a table.
    void InitCannonData(int CannonID, int LocationID);
    /// Only starts the writing; the argument is not used.
    void InitLigthCustomData(const CannonLight::CustomLightData& /*customLightData*/) { m_InitCustomData = true; }

private:
    ENGINE_REFLECTABLE;

    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    std::shared_ptr<CannonLight::CannonLightScriptable> m_CannonLightData;
    bool m_IsEditor = false;
    std::vector<Skin> m_SkinnedMeshRenderers;
    std::unordered_map<Skin, Engine::MaterialList> m_SkinMatMap;
    std::unordered_map<Skin, CannonLight::MaterialDataList> m_SkinMatDataMap;
    bool m_InitCustomData = false;
    int m_CannonID = -1;
    int m_LocationID = -1;
};
