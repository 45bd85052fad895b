/*
 * Keeps the current target and view, and turns draw calls into calls of the device. Setting either
 * one also writes built-in shader values into a property sheet that goes along with each later
 * draw. Blits and command buffers go through the same methods, so a target they set stays set for
 * the next draw. A clipped draw needs both a target and a view before it.
 */
#include "engine/gfx/pipeline/RenderContext.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/Light.h"
#include "engine/gfx/pipeline/CommandBuffer.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"

namespace Engine {

RenderContext::RenderContext(Device& device) : _device(device) {
    const auto time = static_cast<float>(Time::GameTime());
    // Read once, so that all draws of this context agree on the time. At 10 seconds the vector is
    // (0.5, 10, 20, 30).
    _builtIn.SetVector("_Time", Vector4(1.0f / 20, 1, 2, 3) * time);

    const auto light = Light::Main();
    // Points towards the light, hence the minus; without a main light it is simply up.
    _builtIn.SetVector("_MainLightDirection", {light ? -light->GetTransform().Forward() : Axis::Up, 0});
    _builtIn.SetColor("_MainLightColor", light ? light->LightColor * light->Intensity : Color::Clear());
}

void RenderContext::SetTarget(RenderTarget target) {
    // Checked before the move, so that a refused target leaves the former one in place.
    if (!target.Colors) throw ArgumentError("A render target needs a texture for its colours");
    _target = std::move(target);
    _device.SetTarget(*_target.Colors, _target.Depth.get());
    const Vector2 size = _target.Colors->Size();
    _builtIn.SetVector("_ScreenParams", {size, 1.0f / size});
}

void RenderContext::SetCamera(const Camera& camera, bool invertCulling) {
    // Only the address is kept, but the matrices are read now: a camera that moves later has to be
    // set again.
    _camera = &camera;
    _invertCulling = invertCulling;
    SetView(camera.WorldToCameraMatrix(), camera.ProjectionMatrix());
}

void RenderContext::SetScreenView() {
    constexpr float Reach = 10000;  // Room for elements that are turned out of the plane.
    const Vector2 size = Screen::Size();
    _camera = nullptr;
    _invertCulling = false;
    SetView(Trs({}, {}, {1, 1, -1}), glm::ortho(0.0f, size.x, 0.0f, size.y, -Reach, Reach));
}

void RenderContext::SetView(const Matrix4& worldToCamera, const Matrix4& projection) {
    _worldToClip = projection * worldToCamera;
    _builtIn.SetMatrix("_WorldToClip", _worldToClip);
    // The last column of the inverted view is the camera's place in the world.
    _builtIn.SetVector("_CameraPosition", glm::inverse(worldToCamera)[3]);
}

void RenderContext::Draw(const DrawCall& draw) {
    const auto& passes = draw.Look->GetShader()->Passes();
    for (int pass = 0; pass < std::ssize(passes); ++pass) {
        if (draw.Look->IsPassEnabled(passes[pass].Name)) DrawPass(draw, pass);
    }
}

void RenderContext::DrawPass(const DrawCall& draw, int pass) {
    static const PropertyId objectToWorld("_ObjectToWorld");
    _builtIn.SetMatrix(objectToWorld, draw.ObjectToWorld);

    const Material& material = *draw.Look;
    const Shader& shader = *material.GetShader();
    // The shader's defaults are named again for a texture that the material has set to null.
    const PropertySheet* const properties[] = {draw.Overrides[0],    draw.Overrides[1], draw.Overrides[2], &material,
                                               &shader.Properties(), &_builtIn,         &ShaderGlobals()};
    // A mirrored object turns its triangles round, and inverted culling does so once more, so the
    // two cancel out. A scale of (-1, 1, 1) has the determinant -1: `Mirrored` is then true as a
    // rule, but false with inverted culling.
    _device.Draw({
        .Geometry = *draw.Geometry,
        .SubMesh = draw.SubMesh,
        .Program = shader,
        .Pass = pass,
        .KeywordBits = material.KeywordBits(),
        .State = material.StateOfPass(pass),
        .Mirrored = (glm::determinant(glm::mat3(draw.ObjectToWorld)) < 0) != _invertCulling,
        .Properties = properties,
        .Scissor = draw.Clip ? std::optional(ToPixels(*draw.Clip, draw.ObjectToWorld)) : std::nullopt,
    });
}

Rect RenderContext::ToPixels(const Rect& area, const Matrix4& objectToWorld) const {
    const auto project = [&](Vector2 point) {
        const Vector4 clip = _worldToClip * objectToWorld * Vector4(point, 0, 1);
        // From -1..1 to 0..1: a clip x of 0.5 with a w of 1 gives 0.75, which is pixel 1440 of
        // 1920. The clamp keeps the area within the target.
        const Vector2 share = Vector2(clip) / clip.w / 2.0f + 0.5f;
        return Vector2(Clamp01(share.x), Clamp01(share.y)) * Vector2(_target.Colors->Size());
    };
    const Vector2 a = project(area.Min()), b = project(area.Max());
    // The transform may have swapped the corners, so they are put in order again.
    return Rect::Between(glm::round(glm::min(a, b)), glm::round(glm::max(a, b)));
}

void RenderContext::Blit(std::shared_ptr<Texture> source, std::shared_ptr<RenderTexture> destination,
                         const Material* material) {
    static const auto& copy = *new Material(Shader::Find("Blit"));

    PropertySheet input;
    input.SetTexture("_MainTex", std::move(source));
    SetTarget({std::move(destination), nullptr});
    // Goes past `Draw`, so the first pass runs without the check for whether it is enabled.
    DrawPass({.Geometry = Mesh::Of(Primitive::Quad).get(), .Look = material ? material : &copy, .Overrides = {&input}},
             0);
}

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& buffer) {
    for (const auto& command : buffer._commands) {
        command(*this);
    }
}

}  // namespace Engine
