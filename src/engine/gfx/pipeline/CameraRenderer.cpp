/*
 * Renders a camera by collecting passes and draws, ordering both, and running the passes one by
 * one. Render empties the queue, lets Setup fill it with the features' passes and the two geometry
 * passes, and sorts it by InjectionPoint. It then refills `_draws`, clears the target and runs the
 * queue. Setup may redirect `_target`, so clearing has to wait for it, and the final target is
 * what Render returns.
 */
#include "engine/gfx/pipeline/CameraRenderer.h"

#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"

namespace Engine {

namespace {

bool IsOpaque(const DrawCall& draw) {
    return draw.Queue <= RenderQueue::LastOpaque;
}

/// Records with `record`, and runs what it recorded.
void RunCommands(RenderContext& context, const auto& record) {
    // The buffer goes back to the pool at the end of this function, after its commands have run.
    const auto commands = CommandBuffer::Get();
    record(*commands);
    context.ExecuteCommandBuffer(*commands);
}

// Opaque draws come first, by queue, and otherwise keep the order of collection. Transparent ones
// go by sorting order, then queue, then camera-space z ascending: -10 is drawn before -2, the
// farther one first.
void Sort(std::vector<DrawCall>& draws, const Camera& camera) {
    const Matrix4 worldToCamera = camera.WorldToCameraMatrix();
    std::ranges::stable_sort(draws, {}, [&](const DrawCall& draw) {
        if (IsOpaque(draw)) return std::tuple(false, 0, draw.Queue, 0.0f);
        const float nearness = (worldToCamera * draw.ObjectToWorld[3]).z;
        // NaN would break the strict ordering that the sort requires, so it counts as 0.
        return std::tuple(true, draw.SortingOrder, draw.Queue, std::isnan(nearness) ? 0.0f : nearness);
    });
}

}  // namespace

// Draws either the opaque or the transparent part of the renderer's list. It holds a reference to
// `_draws`, not a copy, so it sees what Render collected for the present camera.
class CameraRenderer::GeometryPass final : public RenderPass {
public:
    GeometryPass(const std::vector<DrawCall>& draws, bool opaque) : _draws(draws), _opaque(opaque) {
        InjectionPoint =
            opaque ? RenderPassEvent::BeforeRenderingOpaques : RenderPassEvent::BeforeRenderingTransparents;
    }

    void Execute(RenderContext& context, RenderingData&) override {
        for (const DrawCall& draw : _draws) {
            if (IsOpaque(draw) == _opaque) context.Draw(draw);
        }
    }

private:
    const std::vector<DrawCall>& _draws;
    bool _opaque;
};

CameraRenderer::CameraRenderer()
    : _opaques(std::make_unique<GeometryPass>(_draws, true)),
      _transparents(std::make_unique<GeometryPass>(_draws, false)) {}

CameraRenderer::~CameraRenderer() = default;

void CameraRenderer::AddFeature(std::shared_ptr<RendererFeature> feature) {
    if (!feature) throw ArgumentError("A renderer cannot take a null feature");
    _features.push_back(std::move(feature));
}

void CameraRenderer::SetFeatures(const std::vector<std::shared_ptr<RendererFeature>>& features) {
    for (const auto& feature : features) {
        AddFeature(feature);
    }
}

void CameraRenderer::Dispose() {
    // Only features whose Create was called are disposed of: with 3 added and 2 created, the first
    // 2. The count is already 0 when the loop starts, so the next Setup creates them all again.
    for (const auto& feature : std::span(_features).first(std::exchange(_createdFeatures, 0))) {
        feature->Dispose(true);
    }
}

void CameraRenderer::Setup(RenderingData& renderingData) {
    // Also catches up with features added since the last camera, without creating the earlier ones
    // twice.
    while (_createdFeatures < _features.size()) {
        _features[_createdFeatures++]->Create();
    }
    for (const auto& feature : _features) {
        feature->AddRenderPasses(*this, renderingData);
    }
    // Enqueued last, and the sort is stable, so a feature's pass at the same point as a geometry
    // pass runs before it.
    EnqueuePass(*_opaques);
    EnqueuePass(*_transparents);
}

RenderTarget CameraRenderer::Render(RenderContext& context, RenderingData& renderingData, RenderTarget target) {
    const Camera& camera = *renderingData.View;
    _target = std::move(target);
    // The queue holds bare pointers, and passes of an earlier camera may be gone by now.
    _queue.clear();
    Setup(renderingData);
    std::ranges::stable_sort(_queue, {}, &RenderPass::InjectionPoint);

    Drawable::Collect(&camera, _draws);
    Sort(_draws, camera);
    Clear(context, camera);
    RunPasses(context, renderingData);
    return std::exchange(_target, {});
}

void CameraRenderer::Clear(RenderContext& context, const Camera& camera) {
    // An overlay camera clears depth alone, whatever its own flags say, so the picture beneath it
    // remains.
    const auto flags = camera.RenderType == CameraRenderType::Overlay ? CameraClearFlags::Depth : camera.ClearFlags;
    context.SetTarget(_target);
    context.Clear(flags == CameraClearFlags::SolidColor ? std::optional(camera.BackgroundColor) : std::nullopt,
                  flags != CameraClearFlags::Nothing);
}

void CameraRenderer::RunPasses(RenderContext& context, RenderingData& renderingData) {
    // Every pass is set up before any executes, and cleanup waits until all have executed, so
    // passes can share what they set up.
    for (RenderPass* pass : _queue) {
        RunCommands(context, [&](CommandBuffer& commands) { pass->OnCameraSetup(commands, renderingData); });
    }
    for (RenderPass* pass : _queue) {
        Log::Guard([&] {
            // Each pass starts from the camera's target, even if the one before switched to
            // another. Its Configure commands run after this and can override it.
            context.SetTarget(_target);
            RunCommands(context,
                        [&](CommandBuffer& commands) { pass->Configure(commands, renderingData.TargetDescriptor); });
            pass->Execute(context, renderingData);
        });
    }
    for (RenderPass* pass : _queue) {
        RunCommands(context, [&](CommandBuffer& commands) { pass->OnCameraCleanup(commands); });
    }
}

// The queue is sorted by injection point, so a pass at 300 runs between the opaque draws at 250
// and the transparent ones at 450.
ENGINE_REFLECT(RenderPassEvent) {
    type.Enumerators({{"BeforeRendering", 0},
                      {"BeforeRenderingOpaques", 250},
                      {"AfterRenderingOpaques", 300},
                      {"BeforeRenderingTransparents", 450},
                      {"AfterRenderingTransparents", 500},
                      {"AfterRenderingPostProcessing", 600},
                      {"AfterRendering", 1000}});
}

ENGINE_REFLECT(CameraRenderer) {
    type.Base<Asset>().Property("features", nullptr, &CameraRenderer::SetFeatures);
}

}  // namespace Engine
