#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/math/Color.h"

namespace Engine {

class DataNode;
class Texture;

/// The name of a shader property, as a number that is quick to compare. Keep one to save looking the name up.
class PropertyId {
public:
    PropertyId(std::string_view name);
    PropertyId(const char* name) : PropertyId(std::string_view(name)) {}
    PropertyId(const std::string& name) : PropertyId(std::string_view(name)) {}

    bool operator==(const PropertyId&) const = default;

private:
    size_t _number;
};

/// A colour is held as a vector.
using PropertyValue = std::variant<float, Vector4, Matrix4, std::shared_ptr<Texture>, std::vector<float>>;

/// Values for shader properties. Reading one that is not there, or is of another kind, gives zeros or null.
class PropertySheet {
public:
    virtual ~PropertySheet() = default;

    void SetFloat(PropertyId id, float value) { Set(id, value); }
    void SetVector(PropertyId id, Vector4 value) { Set(id, value); }
    void SetColor(PropertyId id, Color value) { Set(id, value.ToVector()); }
    void SetMatrix(PropertyId id, const Matrix4& value) { Set(id, value); }
    void SetTexture(PropertyId id, std::shared_ptr<Texture> value) { Set(id, std::move(value)); }
    void SetFloatArray(PropertyId id, std::vector<float> values) { Set(id, std::move(values)); }

    float GetFloat(PropertyId id) const { return Get<float>(id); }
    Vector4 GetVector(PropertyId id) const { return Get<Vector4>(id); }
    Color GetColor(PropertyId id) const { return Color(GetVector(id)); }
    std::shared_ptr<Texture> GetTexture(PropertyId id) const { return Get<std::shared_ptr<Texture>>(id); }
    std::vector<float> GetFloatArray(PropertyId id) const { return Get<std::vector<float>>(id); }

    /// Null when there is no such value.
    virtual const PropertyValue* Find(PropertyId id) const;

    /// Takes over the values of `other`, and keeps those that it does not have.
    void Merge(const PropertySheet& other);
    void Clear() { _values.clear(); }

private:
    void Set(PropertyId id, PropertyValue value);

    template <class T>
    T Get(PropertyId id) const {
        const T* value = std::get_if<T>(Find(id));
        return value ? *value : T();
    }

    std::vector<std::pair<PropertyId, PropertyValue>> _values;
};

/// Values of one renderer that hold over those of its materials, which stay shared.
using MaterialPropertyBlock = PropertySheet;

/// The values that every shader sees where its material has none of its own. Main thread only.
PropertySheet& ShaderGlobals();

/// In a file, an object of numbers, four numbers, "#RRGGBB" colours and textures.
void ReadData(const DataNode& node, PropertySheet& sheet);

}  // namespace Engine
