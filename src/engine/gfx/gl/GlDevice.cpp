/*
 * Carries out drawing on the current GL context: picking a target, clearing, drawing submeshes and
 * copying pictures out. All targets share one framebuffer object, to which SetTarget attaches
 * textures, and Clear and Draw act on whatever was bound last. GL state outlasts a call, so the
 * methods set what they depend on again instead of counting on what an earlier draw left.
 */
#include "engine/gfx/gl/GlDevice.h"

#include "engine/base/Errors.h"

namespace Engine::Gl {

namespace {

void Switch(GLenum capability, bool on) {
    (on ? glEnable : glDisable)(capability);
}

GLenum ToGl(BlendFactor factor) {
    // The enumerator's number is the index, so the table must keep the order of BlendFactor; 11 or
    // more throws std::out_of_range.
    constexpr std::array<GLenum, 11> Factors = {GL_ZERO,
                                                GL_ONE,
                                                GL_DST_COLOR,
                                                GL_SRC_COLOR,
                                                GL_ONE_MINUS_DST_COLOR,
                                                GL_SRC_ALPHA,
                                                GL_ONE_MINUS_SRC_COLOR,
                                                GL_DST_ALPHA,
                                                GL_ONE_MINUS_DST_ALPHA,
                                                GL_SRC_ALPHA_SATURATE,
                                                GL_ONE_MINUS_SRC_ALPHA};
    return Factors.at(static_cast<size_t>(factor));
}

// With GL_SRC_ALPHA and GL_ONE_MINUS_SRC_ALPHA, alpha 0.5 over an opaque pixel gives 0.5 * 1 + 1 *
// 0.5 = 1, where using GL_SRC_ALPHA for the alpha too would give 0.75.
void SetBlending(const RenderState& state) {
    const GLenum source = ToGl(state.SourceBlend), destination = ToGl(state.DestinationBlend);
    Switch(GL_BLEND, source != GL_ONE || destination != GL_ZERO);
    // Opacity is not multiplied by itself, so what is drawn over an opaque pixel leaves it opaque.
    glBlendFuncSeparate(source, destination, source == GL_SRC_ALPHA ? GL_ONE : source, destination);
}

void SetState(const DeviceDraw& draw) {
    const RenderState& state = draw.State;
    SetBlending(state);

    Switch(GL_CULL_FACE, state.Cull != CullMode::Off);
    glCullFace(state.Cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // Clockwise triangles face front. Mirroring reverses their winding, so the rule is reversed
    // with it.
    glFrontFace(draw.Mirrored ? GL_CCW : GL_CW);

    // GL writes no depth while the depth test is off, so a draw that writes without testing keeps
    // it on and passes with GL_ALWAYS.
    Switch(GL_DEPTH_TEST, state.DepthTest || state.DepthWrite);
    glDepthFunc(state.DepthTest ? GL_LEQUAL : GL_ALWAYS);
    glDepthMask(state.DepthWrite);

    Switch(GL_SCISSOR_TEST, draw.Scissor.has_value());
    if (draw.Scissor) glScissor(draw.Scissor->x, draw.Scissor->y, draw.Scissor->width, draw.Scissor->height);
}

}  // namespace

GlDevice::GlDevice() {
    // Rows have no padding: an R8 picture 5 wide has 5 bytes a row, where GL's default alignment
    // of 4 would step by 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glDisable(GL_DITHER);
}

void GlDevice::SetTarget(const RenderTexture& color, const RenderTexture* depth) {
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Bind(color), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth ? Bind(*depth) : 0, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw InvalidOperationError(fmt::format("This device cannot draw into the texture \"{}\"", color.Name()));
    }
    glViewport(0, 0, color.Width(), color.Height());
}

void GlDevice::Clear(std::optional<Color> color, bool depth) {
    // glClear obeys the scissor and the depth mask, and the last draw may have restricted either.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (color) glClearColor(color->r, color->g, color->b, color->a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
}

void GlDevice::Draw(const DeviceDraw& draw) {
    if (!UseProgram(draw)) return;
    SetState(draw);
    if (DrawSubMesh(draw.Geometry, draw.SubMesh)) ++_drawCalls;
}

std::shared_ptr<Texture2D> GlDevice::ReadPixels(const RenderTexture& texture) {
    SetTarget(texture, nullptr);
    auto picture = std::make_shared<Texture2D>(texture.Size());
    const auto pixels = picture->EditPixels();
    // Float targets are read as floats and turned into bytes here: 0.5 becomes lround(127.5) =
    // 128, and 3.0 is clamped to 255.
    if (texture.Format() == TextureFormat::RgbaHalf || texture.Format() == TextureFormat::RFloat) {
        std::vector<float> channels(pixels.size());
        glReadPixels(0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_FLOAT, channels.data());
        std::ranges::transform(channels, pixels.begin(), [](float value) { return std::lround(Clamp01(value) * 255); });
    } else {
        glReadPixels(0, 0, texture.Width(), texture.Height(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    return picture;
}

void GlDevice::CopyScreenToWindow(Vector2Int windowSize) {
    const RenderTexture& screen = *ScreenTarget();
    SetTarget(screen, nullptr);
    glDisable(GL_SCISSOR_TEST);
    // SetTarget bound the screen for both reading and drawing. Replacing the draw side alone
    // leaves it as the source of the blit, which the scissor would otherwise cut.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen.Width(), screen.Height(), 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

}  // namespace Engine::Gl
