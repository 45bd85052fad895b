/*
 * Holds the untemplated half of DynamicProperties: finding a value field by its C++ type,
 * appending a property, and registering the types for access by name. GetValue in the header
 * passes a typeid to FieldOfType, which hands its fields to PickByType and gets back an untyped
 * address.
 */
#include "shell/logic/DynamicProperties.h"

#include "engine/reflect/Reflect.h"

using namespace Engine;

namespace {

// The fold visits the fields in order and keeps the address of the one whose type matches. For
// float, intValue leaves `picked` null, floatValue sets it, and the rest leave it alone. The
// address points into the property, so it is good only as long as that is.
const void* PickByType(const std::type_info& wanted, const auto&... fields) {
    const void* picked = nullptr;
    ((picked = typeid(fields) == wanted ? &fields : picked), ...);
    // Types must match exactly, without conversion: a double ends here although there is a float
    // field.
    if (!picked) throw InvalidCastError(Format("Unsupported type: {0}", Demangle(wanted.name())));
    return picked;
}

}  // namespace

// A new value field has to be listed here to be found by GetValue, and its type must differ from
// the others. propertyName is left out on purpose of the search, so std::string leads to
// stringValue.
const void* DynamicProperties::DynamicProperty::FieldOfType(const std::type_info& wanted) const {
    return PickByType(wanted, intValue, floatValue, stringValue, boolValue, gameObjectValue, vector4Value, colorValue,
                      textAssetValue, texture2DValue, materialValue, spriteValue, audioClipValue, intListValue,
                      floatListValue, stringListValue, boolListValue, gameObjectListValue, vector4ListValue,
                      colorListValue, textAssetListValue, texture2DListValue, materialListValue, spriteListValue,
                      audioClipListValue);
}

// The braces fill the first two members of DynamicProperty, so their order matters; the values
// keep their defaults. Names are not checked for duplicates, and GetProperty sees only the first.
void DynamicProperties::AddProperty(std::string name, PropertyType type) {
    properties.push_back({std::move(name), type});
}

// Matched by position, so this order has to stay that of the enum.
ENGINE_REFLECT(DynamicProperties::PropertyType) {
    // clang-format off
    type.EnumeratorsInOrder({
        "Int", "Float", "String", "Bool", "GameObject", "Vector4", "Color", "TextAsset", "Texture2D", "Material",
        "Sprite", "AudioClip", "IntList", "FloatList", "StringList", "BoolList", "GameObjectList", "Vector4List",
        "ColorList", "TextAssetList", "Texture2DList", "MaterialList", "SpriteList", "AudioClipList"});
    // clang-format on
}

// A plain struct, not a component, hence no Base. All value fields are registered, whichever kind
// `type` names.
ENGINE_REFLECT(DynamicProperties::DynamicProperty) {
    using Property = DynamicProperties::DynamicProperty;
    type.Field("propertyName", &Property::propertyName)
        .Field("type", &Property::type)
        .Field("intValue", &Property::intValue)
        .Field("floatValue", &Property::floatValue)
        .Field("stringValue", &Property::stringValue)
        .Field("boolValue", &Property::boolValue)
        .Field("gameObjectValue", &Property::gameObjectValue)
        .Field("vector4Value", &Property::vector4Value)
        .Field("colorValue", &Property::colorValue)
        .Field("textAssetValue", &Property::textAssetValue)
        .Field("texture2DValue", &Property::texture2DValue)
        .Field("materialValue", &Property::materialValue)
        .Field("spriteValue", &Property::spriteValue)
        .Field("audioClipValue", &Property::audioClipValue)
        .Field("intListValue", &Property::intListValue)
        .Field("floatListValue", &Property::floatListValue)
        .Field("stringListValue", &Property::stringListValue)
        .Field("boolListValue", &Property::boolListValue)
        .Field("gameObjectListValue", &Property::gameObjectListValue)
        .Field("vector4ListValue", &Property::vector4ListValue)
        .Field("colorListValue", &Property::colorListValue)
        .Field("textAssetListValue", &Property::textAssetListValue)
        .Field("texture2DListValue", &Property::texture2DListValue)
        .Field("materialListValue", &Property::materialListValue)
        .Field("spriteListValue", &Property::spriteListValue)
        .Field("audioClipListValue", &Property::audioClipListValue);
}

ENGINE_REFLECT(DynamicProperties) {
    type.Base<Component>()
        .Field("properties", &DynamicProperties::properties)
        .Method("AddProperty", &DynamicProperties::AddProperty);
}
