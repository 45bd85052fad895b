/*
 * Stores a list of named properties, each with a separate field for every kind of value, and reads
 * them back by name and C++ type. GetProperty finds the property, GetValue asks FieldOfType for
 * the field of the wanted type, and the value is returned as a copy. The `type` tag plays no part
 * in that path.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Component.h"

/// Named values of several kinds, which a scene fills in for the game logic.
class DynamicProperties final : public Engine::Component {
public:
    // clang-format off
    enum class PropertyType {
        // The order is shared with the name list in the registration. The list kinds repeat the
        // order of the single ones, 12 places on: Int is 0 and IntList 12.
        Int, Float, String, Bool, GameObject, Vector4, Color, TextAsset, Texture2D, Material, Sprite, AudioClip,
        IntList, FloatList, StringList, BoolList, GameObjectList, Vector4List, ColorList, TextAssetList,
        Texture2DList, MaterialList, SpriteList, AudioClipList,
    };
    // clang-format on

    struct DynamicProperty {
        std::string propertyName = "New Property";
        // Not consulted by GetValue. A Float property read as int32_t gives its intValue, 0 unless
        // set, and not the caller's default.
        PropertyType type = PropertyType::Int;

        // The fields exist side by side, not as a union, so setting one leaves the others as they
        // were. No two may have the same type, because the type alone selects the field.
        int32_t intValue = 0;
        float floatValue = 0;
        std::string stringValue;
        bool boolValue = false;
        Engine::Ref<Engine::SceneObject> gameObjectValue;
        Engine::Vector4 vector4Value;
        Engine::Color colorValue{0, 0, 0, 0};
        std::shared_ptr<Engine::TextAsset> textAssetValue;
        std::shared_ptr<Engine::Texture2D> texture2DValue;
        std::shared_ptr<Engine::Material> materialValue;
        std::shared_ptr<Engine::Sprite> spriteValue;
        std::shared_ptr<Engine::AudioClip> audioClipValue;

        std::vector<int32_t> intListValue;
        std::vector<float> floatListValue;
        std::vector<std::string> stringListValue;
        std::vector<bool> boolListValue;
        std::vector<Engine::Ref<Engine::SceneObject>> gameObjectListValue;
        std::vector<Engine::Vector4> vector4ListValue;
        std::vector<Engine::Color> colorListValue;
        std::vector<std::shared_ptr<Engine::TextAsset>> textAssetListValue;
        std::vector<std::shared_ptr<Engine::Texture2D>> texture2DListValue;
        std::vector<std::shared_ptr<Engine::Material>> materialListValue;
        std::vector<std::shared_ptr<Engine::Sprite>> spriteListValue;
        std::vector<std::shared_ptr<Engine::AudioClip>> audioClipListValue;

        /// The value field that is a `T`, whatever `type` says. Any other `T` is an `InvalidCastError`.
        template <class T>
        T GetValue() const {
            // The cast holds because FieldOfType returns only the address of a field whose type is
            // T, and throws otherwise. Reading a list copies the whole vector.
            return *static_cast<const T*>(FieldOfType(typeid(T)));
        }

    private:
        const void* FieldOfType(const std::type_info& wanted) const;
    };

    std::vector<DynamicProperty> properties;

    void AddProperty(std::string name, PropertyType type);

    /// From the first property of that name. Without one, or for a `T` that none can hold, it warns and answers the
    /// default.
    template <class T>
    T GetProperty(const std::string& propertyName, T defaultValue = {}) const {
        // A linear search by exact, case-sensitive name; the first of several equal names is
        // taken.
        const auto property = std::ranges::find(properties, propertyName, &DynamicProperty::propertyName);
        if (property == properties.end()) {
            Engine::Log::Warning("Property '" + propertyName + "' not found! Returning default.");
            return defaultValue;
        }
        try {
            return property->template GetValue<T>();
        } catch (const Engine::InvalidCastError&) {
            // Reached for a T that has no field at all, such as double. Only InvalidCastError is
            // turned into the default.
            Engine::Log::Warning("Type mismatch for property '" + propertyName + "'. Returning default.");
            return defaultValue;
        }
    }
};
