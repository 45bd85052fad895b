/*
 * Keeps two maps with the same keys, one from each skinned mesh to its materials and one to the
 * light values for them, and writes the second into the first in every LateUpdate. OnEnable builds
 * both with default values, Start replaces those with entries from the table if InitCannonData has
 * named a cannon, and OnDisable clears the flags in the materials.
 */
#include "shell/render/lighting/LightController.h"

#include "engine/reflect/Reflect.h"

using namespace Engine;
using CannonLight::CustomLightMaterialData;

namespace {

// Flags go in as 1 or 0. They are separate from the values because OnDisable resets only them.
void WriteFlags(Material& material, const CustomLightMaterialData& data) {
    material.SetFloat("_UseCustomLightVector", data.UseCustomLightVector);
    material.SetFloat("_UseCustomIBLVector", data.UseCustomIBLVector);
    material.SetFloat("_UseCustomMatcapRotValue", data.UseCustomMatcapRotValue);
}

void Write(Material& material, const CustomLightMaterialData& data) {
    WriteFlags(material, data);
    material.SetVector("_CustomLightVector", data.CustomLightVector);
    material.SetVector("_CustomIBLVector", data.CustomIBLVector);
    material.SetFloat("_CustomMatcapRotValue", data.CustomMatcapRotValue);
}

}  // namespace

void LightController::InitCannonData(int CannonID, int LocationID) {
    // Returning here also leaves `m_InitCustomData` unset, so the call does not start the writing.
    if (!m_CannonLightData) return;
    m_CannonID = CannonID;
    m_LocationID = LocationID;
    m_InitCustomData = true;
}

void LightController::OnEnable() {
    m_SkinMatMap.clear();
    m_SkinMatDataMap.clear();
    m_SkinnedMeshRenderers = Owner().GetComponentsInChildren<SkinnedMeshRenderer>();
    for (const Skin& skin : m_SkinnedMeshRenderers) {
        m_SkinMatMap[skin] = skin->Materials();
        // One entry for each material keeps both lists equally long, which LateUpdate relies on
        // when it indexes them with the same slot. Each slot gets its own object with all flags
        // off.
        std::generate_n(std::back_inserter(m_SkinMatDataMap[skin]), skin->Materials().size(),
                        [] { return std::make_shared<CustomLightMaterialData>(); });
    }
}

void LightController::Start() {
    if (!m_InitCustomData || !m_CannonLightData || (m_CannonID == -1 && m_LocationID == -1)) return;
    for (int renderer = 0; renderer < std::ssize(m_SkinnedMeshRenderers); ++renderer) {
        auto& data = m_SkinMatDataMap.at(m_SkinnedMeshRenderers[renderer]);
        for (int slot = 0; slot < std::ssize(data); ++slot) {
            // The mesh's place in the list is its row in the table. A null result replaces the
            // default, and LateUpdate then skips that material.
            data[slot] = m_CannonLightData->GetCannonLocationCustomLightData(m_CannonID, m_LocationID, renderer, slot);
        }
    }
}

void LightController::LateUpdate() {
    // In editor mode without a cannon, the default entries are written, which hold the flags at 0.
    if (!m_InitCustomData && !m_IsEditor) return;
    for (const auto& [skin, materials] : m_SkinMatMap) {
        const auto& data = m_SkinMatDataMap.at(skin);
        for (size_t slot = 0; slot < materials.size(); ++slot) {
            if (materials[slot] && data[slot]) Write(*materials[slot], *data[slot]);
        }
    }
}

void LightController::OnDisable() {
    for (const auto& [skin, materials] : m_SkinMatMap) {
        for (const auto& material : materials) {
            // The empty braces make a default entry, whose three flags are false. The vectors stay
            // in the material.
            if (material) WriteFlags(*material, {});
        }
    }
    m_InitCustomData = false;
}

ENGINE_REFLECT(LightController) {
    type.Base<Component>()
        .PrivateField("m_CannonLightData", &LightController::m_CannonLightData)
        .PrivateField("m_IsEditor", &LightController::m_IsEditor)
        .Method("InitCannonData", &LightController::InitCannonData);
}
