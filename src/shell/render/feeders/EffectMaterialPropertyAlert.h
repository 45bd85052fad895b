#pragma once

#include <array>
#include <unordered_set>
#include <vector>

#include "engine/gfx/Renderer.h"

/// Dims and restores whole layers of the picture: 0 the scene, 1 the fish, 2 the rest. Shaders multiply their colour by
/// the entry of the global "_FinalColorFactorArray" that their material's "_FinalColorFactorIndex" names, unless that
/// is -1. Disabling it restores everything.
class EffectMaterialPropertyAlert final : public Engine::Component {
public:
    std::array<float, 3> Factors = {0.5f, 0.5f, 1.0f};  ///< Of each layer while it is dimmed.
    bool isScene = false;  ///< Whether the materials below it are layer 0; the picture then starts dimmed.

    /// Puts the fish's own materials into layer 1, or into layer 2 if its id is masked. The id is the second part of a
    /// name such as "fish_10023_2"; a name without one is a `FormatError`.
    void ChangeColorFish(Engine::Ref<Engine::SceneObject> fishObj);
    /// Points the scene's materials at another entry of the array.
    void ChangeColorScene(int sceneMatIndex);
    void CreateFishMaskIDs(int fishMaskID);

    /// A layer outside 0 to 2 is an `OutOfRangeError`.
    void ChangeFactorWithLayer(int layer, float value);

    void ChangeSceneColor() { ChangeFactorWithLayer(SceneLayer, Factors[SceneLayer]); }
    void ChangeFishColor() { ChangeFactorWithLayer(FishLayer, Factors[FishLayer]); }
    void ChangeOtherColor() { ChangeFactorWithLayer(OtherLayer, Factors[OtherLayer]); }
    void RecoverSceneColor() { ChangeFactorWithLayer(SceneLayer, 1); }
    void RecoverFishColor() { ChangeFactorWithLayer(FishLayer, 1); }
    void RecoverOtherColor() { ChangeFactorWithLayer(OtherLayer, 1); }

    /// Takes every material out of its layer, and forgets those of the fish.
    void RecoverColorAll();

private:
    ENGINE_REFLECTABLE;

    enum Layer { SceneLayer, FishLayer, OtherLayer };

    void Start() override;
    void OnDisable() override;
    void GatherSceneMaterials(const Engine::Renderer& renderer);
    void SetSlots(Layer layer, int slot);

    std::array<std::unordered_set<Engine::Ref<Engine::Material>>, 3> m_AllMaterialMap;
    std::vector<int> m_FishMaskIDList;
    std::array<float, 3> TempFactors = {1, 1, 1};  ///< As last sent.
};
