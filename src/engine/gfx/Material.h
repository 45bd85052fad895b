#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/gfx/Shader.h"
#include "engine/reflect/Reflectable.h"

namespace Engine {

/// A shader with values for its properties. A value that is not set reads as the shader's default.
///
/// The floats "_SrcBlend" and "_DstBlend" (a `BlendFactor` each) and "_ZWrite", where it has them, hold over the
/// state that the shader gives its passes.
class Material final : public Asset, public PropertySheet {
public:
    /// With the shipped shader "Unlit".
    Material();
    explicit Material(std::shared_ptr<Shader> shader) { SetShader(std::move(shader)); }

    std::shared_ptr<Material> Clone() const;

    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader);

    /// Whether its shader declares the property.
    bool HasProperty(PropertyId id) const { return _shader->Properties().Find(id) != nullptr; }
    const PropertyValue* Find(PropertyId id) const override;

    /// The shader's, until it is set.
    int RenderQueue() const { return _queue.value_or(_shader->Queue()); }
    void SetRenderQueue(int queue) { _queue = queue; }

    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.contains(keyword); }
    void SetKeyword(const std::string& keyword, bool enabled);
    /// Which of the shader's keywords are enabled, here or globally.
    uint32_t KeywordBits() const;

    /// A label for whoever sorts materials by kind, such as "RenderType"; empty until it is set.
    std::string GetTag(const std::string& tag) const { return _tags.contains(tag) ? _tags.at(tag) : ""; }
    void SetOverrideTag(const std::string& tag, std::string value) { _tags[tag] = std::move(value); }

    bool IsPassEnabled(const std::string& name) const { return !_disabledPasses.contains(name); }
    void SetPassEnabled(const std::string& name, bool enabled);
    RenderState StateOfPass(int pass) const;

private:
    ENGINE_REFLECTABLE;

    void EnableKeywords(const std::vector<std::string>& keywords);

    std::shared_ptr<Shader> _shader;
    std::optional<int> _queue;
    std::set<std::string> _keywords;
    std::map<std::string, std::string> _tags;
    std::set<std::string> _disabledPasses;
};

}  // namespace Engine
