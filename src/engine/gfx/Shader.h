#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/DeviceResource.h"
#include "engine/gfx/PropertySheet.h"

namespace Engine {

/// The numbers are those that materials store in "_SrcBlend" and "_DstBlend".
enum class BlendFactor {
    Zero,
    One,
    DstColor,
    SrcColor,
    OneMinusDstColor,
    SrcAlpha,
    OneMinusSrcColor,
    DstAlpha,
    OneMinusDstAlpha,
    SrcAlphaSaturate,
    OneMinusSrcAlpha,
};

enum class CullMode { Back, Front, Off };

struct RenderState {
    BlendFactor SourceBlend = BlendFactor::One;
    BlendFactor DestinationBlend = BlendFactor::Zero;
    CullMode Cull = CullMode::Back;
    bool DepthTest = true;
    bool DepthWrite = true;
};

struct ShaderPass {
    std::string Name;
    RenderState State;
};

/// Queues up to `LastOpaque` are drawn first, in rising order; the others afterwards, from back to front.
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int LastOpaque = 2500;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

/// A ".shader" file: GLSL for both stages, with pragmas for its queue, properties, keywords and passes.
/// `docs/formats.md` gives the notation. The device compiles a variant when it is first drawn.
class Shader final : public DeviceResource {
public:
    /// The name of the pass of a shader that declares none.
    static constexpr const char* DefaultUnlitPass = "DefaultUnlit";

    /// A faulty pragma or include is a `FormatError` that names `origin` and the line.
    Shader(std::string_view text, const std::string& origin);

    /// The shipped shader "shaders/<name>.shader", which stays loaded. An unknown name is an `IoError`.
    static std::shared_ptr<Shader> Find(const std::string& name);

    /// Global keywords count as enabled on every material.
    static void SetGlobalKeyword(const std::string& keyword, bool enabled);
    static bool IsGlobalKeywordEnabled(const std::string& keyword);

    int Queue() const { return _queue; }
    /// The properties that it declares, with their default values.
    const PropertySheet& Properties() const { return _properties; }
    const std::vector<std::string>& Keywords() const { return _keywords; }
    const std::vector<ShaderPass>& Passes() const { return _passes; }

    /// The GLSL of one stage and pass, with those of `Keywords` defined whose bits are set.
    std::string Source(std::string_view stage, int pass, uint32_t keywordBits) const;

private:
    using Words = std::vector<std::string>;

    void Parse(std::string_view text, const std::string& origin, int nesting);
    void ParseLine(std::string_view line, int nesting);
    void AddProperty(const Words& words);
    void AddPass(const Words& words);

    int _queue = RenderQueue::Geometry;
    PropertySheet _properties;
    std::vector<std::string> _keywords;
    std::vector<ShaderPass> _passes;
    std::string _code;
};

/// In a file: the name of a shipped shader, or the path of a ".shader" file.
void ReadData(const DataNode& node, std::shared_ptr<Shader>& shader);

}  // namespace Engine
