/*
 * Layers a material's own values over the defaults of its shader, and works out the keyword mask
 * and the render state of a pass. Find is where the two layers meet, so StateOfPass obeys a
 * default that the shader declares just as it obeys a value set here.
 */
#include "engine/gfx/Material.h"

#include "engine/reflect/Reflect.h"

namespace Engine {

namespace {

void SetMember(std::set<std::string>& set, const std::string& member, bool present) {
    if (present) {
        set.insert(member);
    } else {
        set.erase(member);
    }
}

void OverrideFactor(const PropertyValue* value, BlendFactor& factor) {
    // A missing value, one of another kind, NaN or a number out of range leaves the pass's factor
    // alone. Fractions are cut off: 5.7 counts as 5.
    const float* number = std::get_if<float>(value);
    if (number && *number >= 0 && *number <= static_cast<float>(BlendFactor::OneMinusSrcAlpha)) {
        factor = static_cast<BlendFactor>(*number);
    }
}

}  // namespace

Material::Material() : Material(Shader::Find("Unlit")) {}

std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(_shader);
    copy->SetName(Name());
    // Copies just the values set on this material; defaults are still read through the shared
    // shader.
    copy->Merge(*this);
    copy->_queue = _queue;
    copy->_keywords = _keywords;
    copy->_tags = _tags;
    copy->_disabledPasses = _disabledPasses;
    return copy;
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    // The other methods use `_shader` without a check, so null must not get in.
    if (!shader) throw ArgumentError("A material needs a shader");
    _shader = std::move(shader);
}

const PropertyValue* Material::Find(PropertyId id) const {
    const PropertyValue* own = PropertySheet::Find(id);
    return own ? own : _shader->Properties().Find(id);
}

void Material::SetKeyword(const std::string& keyword, bool enabled) {
    SetMember(_keywords, keyword, enabled);
}

void Material::EnableKeywords(const std::vector<std::string>& keywords) {
    _keywords.insert(keywords.begin(), keywords.end());
}

uint32_t Material::KeywordBits() const {
    uint32_t bits = 0;
    const auto& declared = _shader->Keywords();
    for (size_t bit = 0; bit < declared.size(); ++bit) {
        // The bit is the keyword's place in the shader's list, as Shader::Source reads it: with A,
        // B and C declared and A and C enabled, the mask is 1 + 4 = 5.
        if (IsKeywordEnabled(declared[bit]) || Shader::IsGlobalKeywordEnabled(declared[bit])) bits |= 1u << bit;
    }
    return bits;
}

void Material::SetPassEnabled(const std::string& name, bool enabled) {
    SetMember(_disabledPasses, name, !enabled);
}

RenderState Material::StateOfPass(int pass) const {
    static const PropertyId sourceBlend("_SrcBlend"), destinationBlend("_DstBlend"), depthWrite("_ZWrite");

    RenderState state = _shader->Passes().at(pass).State;
    OverrideFactor(Find(sourceBlend), state.SourceBlend);
    OverrideFactor(Find(destinationBlend), state.DestinationBlend);
    if (const float* write = std::get_if<float>(Find(depthWrite))) state.DepthWrite = *write != 0;
    return state;
}

ENGINE_REFLECT(Material) {
    type.Base<Asset>()
        .Property("shader", &Material::GetShader, &Material::SetShader)
        .Property("renderQueue", &Material::RenderQueue, &Material::SetRenderQueue)
        .Property("keywords", nullptr, &Material::EnableKeywords)
        .Property("properties", nullptr, &Material::Merge);
}

}  // namespace Engine
