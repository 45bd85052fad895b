#include "engine/gfx/Shader.h"

#include <set>
#include <sstream>

#include "engine/base/Text.h"
#include "engine/gfx/Texture.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/AssetSource.h"

namespace Engine {

namespace {

constexpr int MaxIncludeNesting = 8;
// One for each bit of the mask, which is a uint32_t.
constexpr size_t MaxKeywords = 32;

std::set<std::string>& GlobalKeywords() {
    static auto& keywords = *new std::set<std::string>;
    return keywords;
}

std::vector<std::string> WordsOf(std::string_view line) {
    std::istringstream stream{std::string(line)};
    return {std::istream_iterator<std::string>(stream), {}};
}

template <class T>
T NumberIn(const std::string& word) {
    if (const auto number = ParseNumber<T>(word)) return *number;
    throw FormatError(fmt::format("\"{}\" is not a number", word));
}

template <class Enum>
Enum EnumeratorIn(std::string_view word) {
    if (const auto number = FindType(typeid(Enum))->FindEnumerator(word)) return static_cast<Enum>(*number);
    throw FormatError(fmt::format("\"{}\" is not a {}", word, Demangle(typeid(Enum).name())));
}

void ApplyPassOption(const std::string& option, RenderState& state) {
    const auto sides = Split(option, '=');
    // "blend=One,Zero" gives the source factor One and the destination factor Zero.
    const auto values = Split(sides.back(), ',');
    // "Off" is a switch for ztest and zwrite but an enumerator for cull, so the cull branch does
    // not ask for this.
    const bool isSwitch = sides.back() == "On" || sides.back() == "Off";
    if (sides.front() == "blend" && values.size() == 2) {
        state.SourceBlend = EnumeratorIn<BlendFactor>(values[0]);
        state.DestinationBlend = EnumeratorIn<BlendFactor>(values[1]);
    } else if (sides.front() == "cull") {
        state.Cull = EnumeratorIn<CullMode>(sides.back());
    } else if (sides.front() == "ztest" && isSwitch) {
        state.DepthTest = sides.back() == "On";
    } else if (sides.front() == "zwrite" && isSwitch) {
        state.DepthWrite = sides.back() == "On";
    } else {
        throw FormatError(fmt::format("\"{}\" is not an option of a pass", option));
    }
}

const AssetImporter ShaderImporter(typeid(Shader), [](AssetFile file) {
    return std::make_shared<Shader>(AsText(file.Content), file.Origin);
});

}  // namespace

Shader::Shader(std::string_view text, const std::string& origin) {
    // Comes first because GLSL needs a name to be declared before it is used, and the shader's own
    // text may build on the prelude.
    Parse("#include \"Prelude.glsl\"", origin, 0);
    Parse(text, origin, 0);
    if (_passes.empty()) _passes.push_back({DefaultUnlitPass});
}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    static auto& shipped = *new std::map<std::string, std::shared_ptr<Shader>>;
    // If loading throws, the entry stays null and the next call tries again.
    auto& shader = shipped[name];
    if (!shader) {
        shader = Resources::Source().Load<Shader>("shaders/" + name + ".shader");
        shader->SetName(name);
    }
    return shader;
}

void Shader::SetGlobalKeyword(const std::string& keyword, bool enabled) {
    if (enabled) {
        GlobalKeywords().insert(keyword);
    } else {
        GlobalKeywords().erase(keyword);
    }
}

bool Shader::IsGlobalKeywordEnabled(const std::string& keyword) {
    return GlobalKeywords().contains(keyword);
}

std::string Shader::Source(std::string_view stage, int pass, uint32_t keywordBits) const {
    // GLSL requires the version ahead of everything else, so the defines can only follow it.
    std::string source = fmt::format("#version 300 es\n#define {}\n#define PASS_{}\n", stage, _passes.at(pass).Name);
    for (size_t bit = 0; bit < _keywords.size(); ++bit) {
        if (keywordBits >> bit & 1) source += fmt::format("#define {}\n", _keywords[bit]);
    }
    return source + _code;
}

void Shader::Parse(std::string_view text, const std::string& origin, int nesting) {
    int number = 0;
    for (const std::string_view line : Split(text, '\n')) {
        // The driver's messages then give the line as it is numbered in its file.
        _code += fmt::format("#line {}\n", ++number);
        try {
            ParseLine(line, nesting);
        } catch (const Error& error) {
            // An error inside an include passes through here once for each level, so the message
            // leads from the outer file and line to the inner one.
            throw FormatError(fmt::format("{}, line {}: {}", origin, number, error.what()));
        }
    }
}

void Shader::ParseLine(std::string_view line, int nesting) {
    // Only a line with # in its first column is split into words, without its trailing comment.
    // Other lines, and directives not handled below such as #define, reach the code unchanged.
    const Words words = line.starts_with('#') ? WordsOf(line.substr(0, line.find("//"))) : Words();
    const std::string pragma = words.size() >= 3 && words[0] == "#pragma" ? words[1] : "";

    if (words.size() == 2 && words[0] == "#include") {
        // The shader's own text has nesting 0, so includes can go eight deep. A file that includes
        // itself ends here instead of exhausting the stack.
        if (nesting == MaxIncludeNesting) throw FormatError("includes are nested too deeply, or in a circle");
        // Strips the quotes, so "Prelude.glsl" becomes shaders/Prelude.glsl.
        const std::string path = "shaders/" + words[1].substr(1, words[1].size() - 2);
        Parse(Resources::Source().Load<TextAsset>(path)->Text(), path, nesting + 1);
    } else if (pragma == "queue") {
        _queue = NumberIn<int>(words[2]);
    } else if (pragma == "property") {
        AddProperty({words.begin() + 2, words.end()});
    } else if (pragma == "pass") {
        AddPass({words.begin() + 2, words.end()});
    } else if (pragma == "keywords") {
        // Appended in the order of reading, includes among them, so the first keyword read has bit
        // 0.
        _keywords.insert(_keywords.end(), words.begin() + 2, words.end());
        if (_keywords.size() > MaxKeywords) throw FormatError(fmt::format("more than {} keywords", MaxKeywords));
    } else {
        _code.append(line).append("\n");
    }
}

void Shader::AddProperty(const Words& words) {
    // Does not check the index, so each branch compares the number of words first.
    const auto number = [&](size_t index) { return NumberIn<float>(words[index]); };
    if (words[0] == "float" && words.size() == 3) {
        _properties.SetFloat(words[1], number(2));
    } else if (words[0] == "vec4" && words.size() == 6) {
        _properties.SetVector(words[1], {number(2), number(3), number(4), number(5)});
    } else if (words[0] == "sampler2D" && words.size() == 3 && (words[2] == "white" || words[2] == "clear")) {
        _properties.SetTexture(words[1], words[2] == "white" ? Texture2D::White() : Texture2D::Clear());
    } else {
        throw FormatError("expected \"float NAME 0\", \"vec4 NAME 0 0 0 0\" or \"sampler2D NAME white\" (or clear)");
    }
    _code += fmt::format("uniform {} {};\n", words[0], words[1]);
}

void Shader::AddPass(const Words& words) {
    ShaderPass& pass = _passes.emplace_back(ShaderPass{words.front()});
    for (const std::string& option : std::span(words).subspan(1)) {
        ApplyPassOption(option, pass.State);
    }
}

void ReadData(const DataNode& node, std::shared_ptr<Shader>& shader) {
    const auto name = node.As<std::string>();
    try {
        // A name with the ending is loaded as a file through the node's context; one without it is
        // a shipped shader, so "Unlit" stands for shaders/Unlit.shader.
        shader = name.ends_with(".shader")
                     ? std::dynamic_pointer_cast<Shader>(node.Context().LoadShared(node, typeid(Shader)))
                     : Shader::Find(name);
    } catch (const IoError& error) {
        node.Fail(error.what());
    }
}

// Materials give factors as numbers and passes give them by these names, so the list must follow
// the enum's order. Counting from 0, SrcAlpha is 5 and OneMinusSrcAlpha is 10, the highest number
// that a Material accepts.
ENGINE_REFLECT(BlendFactor) {
    type.EnumeratorsInOrder({"Zero", "One", "DstColor", "SrcColor", "OneMinusDstColor", "SrcAlpha", "OneMinusSrcColor",
                             "DstAlpha", "OneMinusDstAlpha", "SrcAlphaSaturate", "OneMinusSrcAlpha"});
}

ENGINE_REFLECT(CullMode) {
    type.EnumeratorsInOrder({"Back", "Front", "Off"});
}

}  // namespace Engine
