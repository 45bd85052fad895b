/*
 * Stores shader values as a flat list of pairs, keyed by numbers that stand for names. Set keeps
 * one entry for each key, so Find can stop at its first match.
 */
#include "engine/gfx/PropertySheet.h"

#include <map>

#include "engine/gfx/Texture.h"
#include "engine/reflect/DataNode.h"

namespace Engine {

PropertyId::PropertyId(std::string_view name) {
    static auto& numbers = *new std::map<std::string, size_t, std::less<>>;
    const auto known = numbers.find(name);
    // Names are numbered from 0 in the order of their first use, and keep that number until the
    // program ends.
    _number = known != numbers.end() ? known->second : numbers.emplace(name, numbers.size()).first->second;
}

const PropertyValue* PropertySheet::Find(PropertyId id) const {
    for (const auto& [key, value] : _values) {
        if (key == id) return &value;
    }
    return nullptr;
}

void PropertySheet::Set(PropertyId id, PropertyValue value) {
    for (auto& [key, stored] : _values) {
        if (key != id) continue;
        stored = std::move(value);
        return;
    }
    _values.emplace_back(id, std::move(value));
}

void PropertySheet::Merge(const PropertySheet& other) {
    // Goes through the stored pairs rather than the virtual Find, so merging from a Material
    // leaves out its shader's defaults.
    for (const auto& [key, value] : other._values) {
        Set(key, value);
    }
}

PropertySheet& ShaderGlobals() {
    static auto& globals = *new PropertySheet;
    return globals;
}

void ReadData(const DataNode& node, PropertySheet& sheet) {
    for (const auto& [name, value] : node.Members()) {
        const Json& raw = value.Raw();
        // 0.5 becomes a float, [1, 0, 0, 1] and "#FF0000" become colours, and whatever is left is
        // read as a texture.
        if (raw.is_number()) {
            sheet.SetFloat(name, value.As<float>());
        } else if (raw.is_array() || (raw.is_string() && value.As<std::string>().starts_with('#'))) {
            sheet.SetColor(name, value.As<Color>());
        } else {
            sheet.SetTexture(name, value.As<std::shared_ptr<Texture>>());
        }
    }
}

}  // namespace Engine
