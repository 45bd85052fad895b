/*
 * Answers which lighting values belong to one material of a cannon at a seat, by walking a nested
 * table: cannon, seat, renderer, material. Each step yields a null pointer when its index falls
 * outside the list, and the later steps pass that null on, so a single check at the end is enough.
 * The reflection blocks below name the fields of each level of the table.
 */
#include "shell/render/lighting/CannonLight.h"

#include "engine/reflect/Reflect.h"

using namespace CannonLight;

namespace {

/// Null outside the list.
const auto* EntryAt(const auto& list, int64_t index) {
    // The signed size lets a negative index be compared without turning into a huge unsigned one.
    return index >= 0 && index < std::ssize(list) ? &list[index] : nullptr;
}

}  // namespace

std::shared_ptr<CustomLightMaterialData> CannonLightScriptable::GetCannonLocationCustomLightData(int CannonID,
                                                                                                 int LocationID,
                                                                                                 int rendererIndex,
                                                                                                 int matIndex) const {
    // The first item wins if two have the same ID.
    const auto item = std::ranges::find(CannonLightList, CannonID, &CannonLightItem::CannonID);
    // Seats count from 1 and the array from 0, so seat 2 reads entry 1 and seat 0 becomes -1,
    // which gives null. The subtraction is in 64 bits so that the lowest int cannot overflow.
    const auto* seat =
        item != CannonLightList.end() ? EntryAt(item->customLightDatas, LocationID - int64_t{1}) : nullptr;
    const auto* renderer = seat ? EntryAt(seat->customRendererDatas, rendererIndex) : nullptr;
    const auto* material = renderer ? EntryAt(renderer->customMaterialDatas, matIndex) : nullptr;
    // The caller shares the entry with the table, so a change made through the result shows in the
    // table too.
    return material ? *material : nullptr;
}

ENGINE_REFLECT(CannonLight::CustomLightMaterialData) {
    using Data = CustomLightMaterialData;
    type.Field("UseCustomLightVector", &Data::UseCustomLightVector)
        .Field("CustomLightVector", &Data::CustomLightVector)
        .Field("UseCustomIBLVector", &Data::UseCustomIBLVector)
        .Field("CustomIBLVector", &Data::CustomIBLVector)
        .Field("UseCustomMatcapRotValue", &Data::UseCustomMatcapRotValue)
        .Field("CustomMatcapRotValue", &Data::CustomMatcapRotValue);
}

ENGINE_REFLECT(CannonLight::CustomLightRendererData) {
    type.Field("customMaterialDatas", &CustomLightRendererData::customMaterialDatas);
}

ENGINE_REFLECT(CannonLight::CustomLightData) {
    type.Field("customRendererDatas", &CustomLightData::customRendererDatas);
}

ENGINE_REFLECT(CannonLight::CannonLightItem) {
    type.Field("CannonID", &CannonLightItem::CannonID).Field("customLightDatas", &CannonLightItem::customLightDatas);
}

ENGINE_REFLECT(CannonLight::CannonLightScriptable) {
    type.Base<Asset>().Field("CannonLightList", &CannonLightScriptable::CannonLightList);
}
