#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <vector>

#include "engine/gfx/Device.h"

/// The GL side of textures, meshes and shaders. For the device's own use.
namespace Engine::Gl {

/// Owns the name of a GL object. One that outlives the device has nothing left to free.
class Name {
public:
    Name(GLuint name, void (*release)(GLuint));
    Name(const Name&) = delete;
    ~Name();

    operator GLuint() const { return _name; }

    static int64_t CountCreated();

private:
    GLuint _name;
    void (*_release)(GLuint);
};

/// `Generate<glGenBuffers, glDeleteBuffers>()`
template <auto Create, auto Delete>
Name Generate() {
    GLuint name = 0;
    Create(1, &name);
    return {name, [](GLuint doomed) { Delete(1, &doomed); }};
}

/// Binds the texture to the active unit, uploaded and with its sampling set. Answers with its name.
GLuint Bind(const Texture& texture);

/// Draws with the program and the state that are set. A mesh with faulty indices is logged and left out.
bool DrawSubMesh(const Mesh& mesh, int subMesh);

/// Makes the draw's variant of its shader current, with its properties set. False if that does not compile.
bool UseProgram(const DeviceDraw& draw);

/// The copy of a resource, made on first use.
template <class Copy>
Copy& CopyOf(const DeviceResource& resource) {
    auto& copy = resource.Copy();
    if (!copy) copy = std::make_unique<Copy>();
    return static_cast<Copy&>(*copy);
}

}  // namespace Engine::Gl
