/*
 * Compiles shader variants and fills their uniforms from a draw's property sheets. UseProgram
 * finds the variant for the pass and keywords in the shader's copy, or builds it there; Program
 * compiles both stages, links them and lists the active uniforms. Each Use then looks up every
 * listed uniform afresh, with earlier sheets taking precedence. A variant that fails stays in the
 * map as unusable, so its error is logged once and it is not compiled again at each draw.
 */
#include "engine/base/Errors.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/gfx/gl/GlObjects.h"

namespace Engine::Gl {

namespace {

struct Uniform {
    PropertyId id;
    GLint location;
    GLenum type;
    GLint count;
};

/// The first value of that kind. A texture that is null does not count.
template <class T>
const T* Look(std::span<const PropertySheet* const> sheets, PropertyId id) {
    for (const PropertySheet* sheet : sheets) {
        // std::get_if answers null for a value of another kind, so such a value in an early sheet
        // does not hide a fitting one in a later sheet.
        const T* value = sheet ? std::get_if<T>(sheet->Find(id)) : nullptr;
        if constexpr (std::same_as<T, std::shared_ptr<Texture>>) {
            if (value && !*value) continue;
        }
        if (value) return value;
    }
    return nullptr;
}

template <class T>
T LookOrZero(std::span<const PropertySheet* const> sheets, PropertyId id) {
    // A missing float reads as 0, and a missing array as an empty vector, which Set then fills up.
    const T* value = Look<T>(sheets, id);
    return value ? *value : T{};
}

std::string InfoLog(GLuint object, decltype(glGetShaderInfoLog) read) {
    std::array<char, 2048> text{};
    read(object, text.size(), nullptr, text.data());
    return std::string(Trim(text.data()));
}

/// One pass of a shader with one set of keywords.
class Program {
public:
    // A FormatError from either stage or from linking ends here, leaving `_isUsable` false, so the
    // constructor still completes and the map keeps the entry.
    explicit Program(const DeviceDraw& draw) {
        try {
            Attach(GL_VERTEX_SHADER, draw.Program.Source("VERTEX", draw.Pass, draw.KeywordBits));
            Attach(GL_FRAGMENT_SHADER, draw.Program.Source("FRAGMENT", draw.Pass, draw.KeywordBits));
            Link();
            _isUsable = true;
        } catch (const FormatError& error) {
            Log::Error(fmt::format("The shader \"{}\" does not compile: {}", draw.Program.Name(), error.what()));
        }
    }

    bool Use(std::span<const PropertySheet* const> properties) const {
        if (!_isUsable) return false;
        glUseProgram(_program);
        // Samplers take texture units in the order of the list, from 0 again at each use.
        GLint unit = 0;
        for (const Uniform& uniform : _uniforms) {
            Set(uniform, properties, unit);
        }
        return true;
    }

private:
    void Attach(GLenum stage, const std::string& source) {
        // The local name is released at the end of this method, also when compiling fails. GL
        // keeps an attached shader until the program lets go of it.
        const Name shader(glCreateShader(stage), glDeleteShader);
        const char* text = source.c_str();
        glShaderSource(shader, 1, &text, nullptr);
        glCompileShader(shader);
        GLint compiled = 0;
        glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled) throw FormatError(InfoLog(shader, glGetShaderInfoLog));
        glAttachShader(_program, shader);
    }

    void Link() {
        glLinkProgram(_program);
        GLint linked = 0, uniformCount = 0;
        glGetProgramiv(_program, GL_LINK_STATUS, &linked);
        if (!linked) throw FormatError(InfoLog(_program, glGetProgramInfoLog));

        glGetProgramiv(_program, GL_ACTIVE_UNIFORMS, &uniformCount);
        for (GLint index = 0; index < uniformCount; ++index) {
            std::array<char, 256> name{};
            GLint count = 0;
            GLenum type = 0;
            glGetActiveUniform(_program, index, name.size(), nullptr, &count, &type, name.data());
            // GL reports an array as "weights[0]", while the sheets are searched for "weights".
            // The location is asked for with the full name.
            const std::string_view withoutIndex = Split(name.data(), '[').front();
            _uniforms.push_back({withoutIndex, glGetUniformLocation(_program, name.data()), type, count});
        }
    }

    // The glUniform calls write to the current program, so Use must have made this one current.
    static void Set(const Uniform& uniform, std::span<const PropertySheet* const> properties, GLint& unit) {
        const auto [id, location, type, count] = uniform;
        if (type == GL_FLOAT && count > 1) {
            auto values = LookOrZero<std::vector<float>>(properties, id);
            // Makes the length match what GL will read: 3 values for an array of 8 get five zeros,
            // and surplus values are cut.
            values.resize(count);
            glUniform1fv(location, count, values.data());
        } else if (type == GL_FLOAT) {
            glUniform1f(location, LookOrZero<float>(properties, id));
        } else if (type == GL_FLOAT_VEC4) {
            const auto vector = LookOrZero<Vector4>(properties, id);
            glUniform4fv(location, 1, &vector.x);
        } else if (type == GL_FLOAT_MAT4) {
            const auto matrix = LookOrZero<Matrix4>(properties, id);
            glUniformMatrix4fv(location, 1, GL_FALSE, &matrix[0].x);
        } else if (type == GL_SAMPLER_2D) {
            const auto* texture = Look<std::shared_ptr<Texture>>(properties, id);
            // The unit must be active before Bind, which binds, and perhaps uploads, on the active
            // one.
            glActiveTexture(GL_TEXTURE0 + unit);
            Bind(texture ? **texture : *Texture2D::Clear());
            glUniform1i(location, unit++);
        }
    }

    Name _program{glCreateProgram(), glDeleteProgram};
    std::vector<Uniform> _uniforms;
    bool _isUsable = false;
};

struct ShaderCopy final : DeviceCopy {
    // Keyed by pass and keyword bits. A Program cannot be copied or moved, because Name cannot, so
    // it is built inside its map node.
    std::map<std::pair<int, uint32_t>, Program> variants;
};

}  // namespace

bool UseProgram(const DeviceDraw& draw) {
    auto& variants = CopyOf<ShaderCopy>(draw.Program).variants;
    // try_emplace constructs a Program, and so compiles, only when the key is new.
    return variants.try_emplace({draw.Pass, draw.KeywordBits}, draw).first->second.Use(draw.Properties);
}

}  // namespace Engine::Gl
