/*
 * Draws the base cameras one after another into their textures or the screen, then on top the
 * draws that are collected without a camera. Within a stack, each renderer gets the target that
 * the one before it returned; if the last one ends elsewhere, its picture is copied to the output.
 * The current pipeline, the event and the culling flag are shared by the whole process and do not
 * belong to one pipeline.
 */
#include "engine/gfx/pipeline/RenderPipeline.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/AssetSource.h"

namespace Engine {

namespace {

// Read for each camera after its event, so a listener can still switch it for the camera about to
// be drawn.
bool invertCulling = false;

std::shared_ptr<RenderPipeline>& CurrentPipeline() {
    static auto& pipeline = *new std::shared_ptr<RenderPipeline>;
    return pipeline;
}

// False sorts before true, so a texture camera of depth 5 is drawn before a screen camera of depth
// -1. Equal depths keep the order of `Camera::All`.
std::vector<Ref<Camera>> BaseCamerasInOrder() {
    auto cameras = Camera::All();
    std::erase_if(cameras, [](const auto& camera) { return camera->RenderType != CameraRenderType::Base; });
    // Textures come before the screen, which may show them.
    std::ranges::stable_sort(cameras, {},
                             [](const auto& camera) { return std::pair(!camera->TargetTexture, camera->Depth); });
    return cameras;
}

}  // namespace

const std::shared_ptr<RenderPipeline>& RenderPipeline::Current() {
    auto& pipeline = CurrentPipeline();
    if (!pipeline) pipeline = Resources::Source().Load<RenderPipeline>("render/pipeline.json");
    return pipeline;
}

void RenderPipeline::SetCurrent(std::shared_ptr<RenderPipeline> pipeline) {
    // `previous` keeps the old pipeline alive while its renderers are disposed. Setting the same
    // pipeline again disposes nothing.
    const auto previous = std::exchange(CurrentPipeline(), std::move(pipeline));
    if (!previous || previous == CurrentPipeline()) return;
    for (const auto& renderer : previous->Renderers) {
        if (renderer) renderer->Dispose();
    }
}

Event<RenderContext&, Camera&>& RenderPipeline::BeginCameraRendering() {
    static auto& event = *new Event<RenderContext&, Camera&>;
    return event;
}

bool RenderPipeline::InvertCulling() {
    return invertCulling;
}

void RenderPipeline::SetInvertCulling(bool invert) {
    invertCulling = invert;
}

void RenderPipeline::Render(Device& device) {
    const auto screen = device.ScreenTarget();
    RenderContext context(device);
    context.SetTarget(screen);
    context.Clear(Color::Black(), true);

    for (const auto& camera : BaseCamerasInOrder()) {
        // A listener may have destroyed this camera while an earlier one was drawn.
        if (camera) Log::Guard([&] { RenderStack(context, *camera, screen); });
    }
    RenderOverlay(context, screen);
}

std::vector<RenderingData> RenderPipeline::GatherStack(Camera& base) {
    std::vector<RenderingData> cameras{{.View = base}};
    for (int index = 0; index < std::ssize(base.Stack); ++index) {
        const auto& overlay = base.Stack[index];
        if (overlay && overlay->IsActiveAndEnabled() && overlay->RenderType == CameraRenderType::Overlay) {
            // The index counts skipped entries too: if the second of three is disabled, the others
            // get 0 and 2.
            cameras.push_back({.View = overlay, .StackIndex = index});
        }
    }
    cameras.back().IsLastOfStack = true;
    PrepareStack(cameras);
    // Erased only now, so that the indices still fit the stack during `PrepareStack`.
    std::erase_if(base.Stack, [](const auto& overlay) { return !overlay; });
    return cameras;
}

void RenderPipeline::RenderStack(RenderContext& context, Camera& base, const std::shared_ptr<RenderTexture>& screen) {
    std::shared_ptr<RenderTexture> output;
    RenderTarget target;
    for (RenderingData& data : GatherStack(base)) {
        if (data.View) Log::Guard([&] { BeginCameraRendering()(context, *data.View); });
        // Chosen after the first event, since a listener may still change the base camera's
        // texture. The rest of the stack then keeps it.
        if (!output) {
            output = base.TargetTexture ? base.TargetTexture : screen;
            target = WithDepth(context, output);
        }
        if (!data.View) continue;

        data.TargetDescriptor = output->Descriptor();
        context.SetCamera(*data.View, invertCulling);
        target = RendererOf(*data.View).Render(context, data, target);
    }
    if (target.Colors != output) context.Blit(target.Colors, output);
}

void RenderPipeline::RenderOverlay(RenderContext& context, const std::shared_ptr<RenderTexture>& screen) {
    Drawable::Collect(nullptr, _overlayDraws);
    std::ranges::stable_sort(_overlayDraws, {}, &DrawCall::SortingOrder);
    // Without a depth buffer, the sorting order alone decides what covers what; equal orders stay
    // as they were collected.
    context.SetTarget({screen, nullptr});
    context.SetScreenView();
    for (const DrawCall& draw : _overlayDraws) {
        context.Draw(draw);
    }
}

RenderTarget RenderPipeline::WithDepth(RenderContext& context, const std::shared_ptr<RenderTexture>& output) {
    if (output->Depth()) return output;
    // One spare buffer serves every such output, so it is fitted to the size and cleared of the
    // depths of its last use. The colours are left alone.
    RenderTexture::ReallocateIfNeeded(_spareDepth, {output->Size(), TextureFormat::Depth}, "SpareDepth");
    context.SetTarget({output, _spareDepth});
    context.Clear(std::nullopt, true);
    return {output, _spareDepth};
}

CameraRenderer& RenderPipeline::RendererOf(const Camera& camera) const {
    // An empty slot counts as missing, like an index out of range: with two renderers, index 5
    // gets the first.
    const auto has = [&](int index) { return index >= 0 && index < std::ssize(Renderers) && Renderers[index]; };
    if (has(camera.RendererIndex)) return *Renderers[camera.RendererIndex];
    if (has(0)) return *Renderers.front();
    throw InvalidOperationError(fmt::format("The render pipeline \"{}\" has no default renderer", Name()));
}

ENGINE_REFLECT(RenderPipeline) {
    type.Base<Asset>()
        .Field("renderers", &RenderPipeline::Renderers)
        .Field("shadowDistance", &RenderPipeline::ShadowDistance)
        .Field("cascadeBorder", &RenderPipeline::CascadeBorder);
}

}  // namespace Engine
