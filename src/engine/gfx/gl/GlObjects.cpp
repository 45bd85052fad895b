/*
 * Keeps a GL copy of each texture and mesh that is used, and refreshes it when needed. Bind and
 * DrawSubMesh fetch the copy through CopyOf, bind its GL object, and upload if its Revision
 * differs from the resource's. The binding must come first, because the Upload methods act on
 * whatever texture or vertex array is bound. GL names are held by Name, which frees them only
 * while there is a device.
 */
#include "engine/gfx/gl/GlObjects.h"

#include "engine/base/Log.h"

namespace Engine::Gl {

namespace {

// Releasing a name does not lower this, so it tells how many were created, not how many exist.
int64_t namesCreated = 0;

struct PixelLayout {
    GLint internalFormat;
    GLenum format, type;
};

PixelLayout LayoutOf(TextureFormat format) {
    switch (format) {
        case TextureFormat::R8: return {GL_R8, GL_RED, GL_UNSIGNED_BYTE};
        case TextureFormat::RgbaHalf: return {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT};
        case TextureFormat::RFloat: return {GL_R32F, GL_RED, GL_FLOAT};
        case TextureFormat::Depth: return {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT};
        default: return {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

struct TextureCopy final : DeviceCopy {
    Name texture = Generate<glGenTextures, glDeleteTextures>();

    // A Revision of 0 stands for a copy that has no storage yet. Later uploads of a Texture2D
    // overwrite the storage in place, so they rely on the size and format of the first one.
    void Upload(const Texture& source) {
        const auto [internalFormat, format, type] = LayoutOf(source.Format());
        const auto* picture = dynamic_cast<const Texture2D*>(&source);
        if (picture && Revision != 0) {
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, source.Width(), source.Height(), format, type,
                            picture->Pixels().data());
        } else {
            // Textures other than Texture2D bring no pixels, and GL would leave their contents
            // undefined. Eight bytes a pixel is enough for the largest layout, four half floats: 4
            // by 4 pixels take 128 bytes. Starting from size_t keeps the product from overflowing
            // int.
            const Bytes zeros(picture ? 0 : size_t{8} * source.Width() * source.Height());
            glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, source.Width(), source.Height(), 0, format, type,
                         picture ? picture->Pixels().data() : zeros.data());
        }
        Revision = source.Revision();
    }
};

/// The locations that the prelude gives its attributes.
enum Attribute : GLuint { Position, Normal, VertexColor, FirstUv };

struct MeshCopy final : DeviceCopy {
    Name layout = Generate<glGenVertexArrays, glDeleteVertexArrays>();
    Name vertices = Generate<glGenBuffers, glDeleteBuffers>();
    Name indices = Generate<glGenBuffers, glDeleteBuffers>();
    // Where each submesh starts in the index buffer, in bytes, followed by the total size.
    std::vector<size_t> subMeshOffsets;
    bool isValid = false;

    void Upload(const Mesh& mesh) {
        // Read before Revision changes, so that the error is logged when a mesh turns faulty or
        // starts out so, and not again at each further faulty revision.
        const bool wasValid = isValid || Revision == 0;
        Revision = mesh.Revision();
        isValid = mesh.IndicesAreValid();
        if (isValid) {
            UploadVertices(mesh);
            UploadIndices(mesh);
        } else if (wasValid) {
            Log::Error(fmt::format("The mesh \"{}\" has an index beyond its vertices, and is not drawn", mesh.Name()));
        }
    }

    void UploadVertices(const Mesh& mesh) {
        // Room for every channel, whether the mesh has it or not. The channels lie one after
        // another, not interleaved: 100 positions of 12 bytes fill bytes 0 to 1199, and the next
        // channel present starts at 1200.
        constexpr size_t FullVertex = 2 * sizeof(Vector3) + (1 + Mesh::UvChannels) * sizeof(Vector4);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBufferData(GL_ARRAY_BUFFER, FullVertex * mesh.VertexCount(), nullptr, GL_DYNAMIC_DRAW);

        size_t offset = 0;
        const auto add = [&]<class T>(GLuint attribute, const std::vector<T>& channel) {
            // A channel that is absent or of the wrong length is switched off, and the shader then
            // reads the constant set in DrawSubMesh.
            if (std::ssize(channel) != mesh.VertexCount()) return glDisableVertexAttribArray(attribute);
            glBufferSubData(GL_ARRAY_BUFFER, offset, channel.size() * sizeof(T), channel.data());
            glVertexAttribPointer(attribute, sizeof(T) / sizeof(float), GL_FLOAT, GL_FALSE, 0,
                                  reinterpret_cast<const void*>(offset));
            glEnableVertexAttribArray(attribute);
            offset += channel.size() * sizeof(T);
        };
        add(Position, mesh.Vertices());
        add(Normal, mesh.Normals());
        add(VertexColor, mesh.Colors());
        for (int channel = 0; channel < Mesh::UvChannels; ++channel) {
            add(FirstUv + channel, mesh.Uvs(channel));
        }
    }

    void UploadIndices(const Mesh& mesh) {
        // Submeshes of 6 and 3 four-byte indices give the offsets 0, 24 and 36.
        subMeshOffsets.assign(1, 0);
        for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
            subMeshOffsets.push_back(subMeshOffsets.back() + std::span(mesh.Triangles(subMesh)).size_bytes());
        }
        // The bound vertex array remembers this binding, so later draws need to bind only the
        // layout.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, subMeshOffsets.back(), nullptr, GL_DYNAMIC_DRAW);
        for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
            const std::span triangles = mesh.Triangles(subMesh);
            glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, subMeshOffsets[subMesh], triangles.size_bytes(), triangles.data());
        }
    }
};

}  // namespace

Name::Name(GLuint name, void (*release)(GLuint)) : _name(name), _release(release) {
    ++namesCreated;
}

Name::~Name() {
    // Deleting needs the context, which GlDevice requires for its whole life.
    if (Device::Current()) _release(_name);
}

int64_t Name::CountCreated() {
    return namesCreated;
}

GLuint Bind(const Texture& texture) {
    auto& copy = CopyOf<TextureCopy>(texture);
    glBindTexture(GL_TEXTURE_2D, copy.texture);
    if (copy.Revision != texture.Revision()) copy.Upload(texture);

    // ES 3 does not filter 32-bit float or depth textures by itself; with GL_LINEAR they would
    // count as incomplete and not be sampled properly.
    const bool canFilter = texture.Format() != TextureFormat::RFloat && texture.Format() != TextureFormat::Depth;
    const bool smooth = canFilter && texture.Filter == FilterMode::Bilinear;
    const GLint wrap = texture.Wrap == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Set on every bind, so a new Filter or Wrap takes effect without an upload. GL's default
    // minifying filter expects mipmaps, and only level 0 is filled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return copy.texture;
}

bool DrawSubMesh(const Mesh& mesh, int subMesh) {
    if (subMesh < 0 || subMesh >= mesh.SubMeshCount() || mesh.Triangles(subMesh).empty()) return false;
    auto& copy = CopyOf<MeshCopy>(mesh);
    glBindVertexArray(copy.layout);
    if (copy.Revision != mesh.Revision()) copy.Upload(mesh);
    if (!copy.isValid) return false;

    // What the channels that the mesh lacks read as.
    glVertexAttrib4f(VertexColor, 1, 1, 1, 1);
    // Constant attribute values belong to the context and not to the vertex array, so they are set
    // for each draw.
    for (const GLuint attribute : {Normal + 0u, FirstUv + 0u, FirstUv + 1u, FirstUv + 2u}) {
        glVertexAttrib4f(attribute, 0, 0, 0, 0);
    }
    glDrawElements(GL_TRIANGLES, std::ssize(mesh.Triangles(subMesh)), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(copy.subMeshOffsets[subMesh]));
    return true;
}

}  // namespace Engine::Gl
