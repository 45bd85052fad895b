#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/Asset.h"

namespace CannonLight {

/// The lighting of one material. Each value counts only while its flag is set.
struct CustomLightMaterialData {
    bool UseCustomLightVector = false;
    Engine::Vector4 CustomLightVector{0, 0, 0, 1};
    bool UseCustomIBLVector = false;
    Engine::Vector4 CustomIBLVector{0, 0, 0, 1};
    bool UseCustomMatcapRotValue = false;
    float CustomMatcapRotValue = 0;
};

/// One entry for each material of a renderer; null leaves that material alone.
using MaterialDataList = std::vector<std::shared_ptr<CustomLightMaterialData>>;

struct CustomLightRendererData {
    MaterialDataList customMaterialDatas{std::make_shared<CustomLightMaterialData>()};
};

struct CustomLightData {
    /// One for each skinned mesh of the cannon, in the order of its hierarchy.
    std::vector<CustomLightRendererData> customRendererDatas{1};
};

struct CannonLightItem {
    int CannonID = 0;
    std::array<CustomLightData, 4> customLightDatas;  ///< For the seats 1 to 4.
};

/// How each cannon is lit at each seat.
class CannonLightScriptable final : public Engine::Asset {
public:
    std::vector<CannonLightItem> CannonLightList;

    /// Null for anything that the table does not cover.
    std::shared_ptr<CustomLightMaterialData> GetCannonLocationCustomLightData(int CannonID, int LocationID,
                                                                              int rendererIndex, int matIndex) const;
};

}  // namespace CannonLight
