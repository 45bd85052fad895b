/*
 * Dims layers of the picture through one global array of factors, so that a change of brightness
 * needs one upload and no visit to the materials. Each material holds only the index of its entry.
 * `Start` gathers the scene's materials and `ChangeColorFish` adds those of a fish; both remember
 * them by layer, so that `RecoverColorAll` can later set their index to -1.
 */
#include "shell/render/feeders/EffectMaterialPropertyAlert.h"

#include "engine/base/Text.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

namespace {

const PropertyId m_FactorIndex("_FinalColorFactorIndex");
const PropertyId m_FactorArray("_FinalColorFactorArray");

// `Start` adds this id to the mask list, so a fish named "fish_29001" goes into layer 2.
constexpr int AlwaysMaskedFish = 29001;

void SendFactors(const std::array<float, 3>& factors) {
    ShaderGlobals().SetFloatArray(m_FactorArray, {factors.begin(), factors.end()});
}

int FishIdIn(const std::string& name) {
    const auto parts = Split(name, '_');
    if (const auto id = parts.size() > 1 ? ParseNumber<int>(parts[1]) : std::nullopt) return *id;
    throw FormatError(fmt::format("The name \"{}\" holds no fish id, as \"fish_10023\" does", name));
}

}  // namespace

void EffectMaterialPropertyAlert::Start() {
    CreateFishMaskIDs(AlwaysMaskedFish);
    // Copied even when this is not the scene, although nothing is sent then. The first later
    // change sends all three entries from here.
    TempFactors = Factors;
    if (!isScene) return;

    SendFactors(Factors);
    for (const auto& renderer : Owner().GetComponentsInChildren<Renderer>()) {
        GatherSceneMaterials(*renderer);
    }
    // May meet a renderer of the first pass again. That does no harm: the set holds a material
    // once, and the same index is written.
    for (const auto& particles : Owner().GetComponentsInChildren<ParticleSystem>()) {
        if (const auto renderer = particles->Owner().GetComponentInChildren<Renderer>())
            GatherSceneMaterials(*renderer);
    }
}

void EffectMaterialPropertyAlert::OnDisable() {
    SendFactors({1, 1, 1});
    RecoverColorAll();
}

void EffectMaterialPropertyAlert::GatherSceneMaterials(const Renderer& renderer) {
    for (const auto& material : renderer.SharedMaterials()) {
        // Materials without the index property take no part in the dimming, and a renderer's slot
        // may be empty.
        if (!material || !material->HasProperty(m_FactorIndex)) continue;
        m_AllMaterialMap[SceneLayer].emplace(material.get());
        material->SetFloat(m_FactorIndex, SceneLayer);
    }
}

void EffectMaterialPropertyAlert::ChangeColorFish(Ref<SceneObject> fishObj) {
    // The mask list is consulted only now, so an id that is masked later does not move a fish
    // already placed. A name without an id throws here, before anything has changed.
    const Layer layer = std::ranges::count(m_FishMaskIDList, FishIdIn(fishObj->Name())) > 0 ? OtherLayer : FishLayer;
    auto& materials = m_AllMaterialMap[layer];
    // Purging on each call keeps the set from growing with every fish that comes and goes.
    std::erase_if(materials, std::logical_not());  // Those of fish that are gone.

    for (const auto& part : fishObj->Hierarchy()) {
        const auto renderer = part->GetComponent<Renderer>();
        if (!renderer) continue;
        for (const auto& material : renderer->Materials()) {
            if (!material) continue;
            materials.emplace(material.get());
            material->SetFloat(m_FactorIndex, layer);
        }
    }
}

void EffectMaterialPropertyAlert::ChangeColorScene(int sceneMatIndex) {
    // The materials remain listed under layer 0 whatever entry they point at, so `RecoverColorAll`
    // still finds them.
    SetSlots(SceneLayer, sceneMatIndex);
}

void EffectMaterialPropertyAlert::CreateFishMaskIDs(int fishMaskID) {
    if (std::ranges::count(m_FishMaskIDList, fishMaskID) == 0) m_FishMaskIDList.push_back(fishMaskID);
}

void EffectMaterialPropertyAlert::ChangeFactorWithLayer(int layer, float value) {
    if (layer < SceneLayer || layer > OtherLayer) {
        throw OutOfRangeError(fmt::format("There is no colour layer {}; they are 0, 1 and 2", layer));
    }
    // One entry changes but the whole array is sent, so the other layers keep their factors: from
    // {0.5, 0.5, 1}, setting layer 1 to 1 sends {0.5, 1, 1}.
    TempFactors[layer] = value;
    SendFactors(TempFactors);
}

void EffectMaterialPropertyAlert::RecoverColorAll() {
    for (const Layer layer : {SceneLayer, FishLayer, OtherLayer}) {
        SetSlots(layer, -1);
        // The scene's set is kept because only `Start` fills it; `ChangeColorScene(0)` can then
        // put the scene back into its layer.
        if (layer != SceneLayer) m_AllMaterialMap[layer].clear();
    }
}

void EffectMaterialPropertyAlert::SetSlots(Layer layer, int slot) {
    for (const auto& material : m_AllMaterialMap[layer]) {
        // A material may have gone since it was gathered.
        if (material) material->SetFloat(m_FactorIndex, slot);
    }
}

ENGINE_REFLECT(EffectMaterialPropertyAlert) {
    using Alert = EffectMaterialPropertyAlert;
    type.Base<Component>()
        .Field("Factors", &Alert::Factors)
        .Field("isScene", &Alert::isScene)
        .PrivateField("m_FishMaskIDList", &Alert::m_FishMaskIDList)
        .Method("ChangeColorFish", &Alert::ChangeColorFish)
        .Method("ChangeColorScene", &Alert::ChangeColorScene)
        .Method("CreateFishMaskIDs", &Alert::CreateFishMaskIDs)
        .Method("ChangeFactorWithLayer", &Alert::ChangeFactorWithLayer)
        .Method("ChangeSceneColor", &Alert::ChangeSceneColor)
        .Method("ChangeFishColor", &Alert::ChangeFishColor)
        .Method("ChangeOtherColor", &Alert::ChangeOtherColor)
        .Method("RecoverSceneColor", &Alert::RecoverSceneColor)
        .Method("RecoverFishColor", &Alert::RecoverFishColor)
        .Method("RecoverOtherColor", &Alert::RecoverOtherColor)
        .Method("RecoverColorAll", &Alert::RecoverColorAll);
}
