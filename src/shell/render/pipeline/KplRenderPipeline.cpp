/*
 * Before a stack is drawn, PrepareStack works out for each of its cameras whether it is a UI
 * camera, whether one follows it and whether its depth is captured. The result travels in the
 * camera's rendering data, from which KplCameraFlags::Of reads it back. The static switches and
 * stack places are shared by all stacks.
 */
#include "shell/render/pipeline/KplRenderPipeline.h"

#include "engine/base/Application.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

namespace {

// The index is written to the camera itself and outlasts the frame, hence the way back: a UI
// camera at -1 goes to 4, and to 0 once it is no longer one. An index such as 2 is left alone.
void ChooseRenderer(Camera& camera, bool isUiCamera) {
    int& index = camera.RendererIndex;
    if (isUiCamera && (index == -1 || index == 0)) index = KplRenderPipeline::UiRendererIndex;
    if (!isUiCamera && index == KplRenderPipeline::UiRendererIndex) index = 0;
}

}  // namespace

bool KplRenderPipeline::EnableCustomKpl = false;
bool KplRenderPipeline::CameraLodMode = false;
int KplRenderPipeline::SuperCameraIndex = -1;
int KplRenderPipeline::PreSuperCameraIndex = -1;

KplCameraFlags KplCameraFlags::Of(const RenderingData& renderingData) {
    // The pointer form of any_cast gives null, not an exception, for an empty or foreign
    // extension.
    const auto* flags = std::any_cast<KplCameraFlags>(&renderingData.Extension);
    return flags ? *flags : KplCameraFlags();
}

std::shared_ptr<KplRenderPipeline> KplRenderPipeline::CurrentAsset() {
    return std::dynamic_pointer_cast<KplRenderPipeline>(Current());
}

void KplRenderPipeline::PrepareStack(std::span<RenderingData> cameras) {
    const Camera& base = *cameras.front().View;
    const auto overlays = cameras.subspan(1);
    // Done before the flags are worked out, so this very frame marks no camera by a stale place.
    if (std::ranges::any_of(base.Stack, std::logical_not())) SuperCameraIndex = PreSuperCameraIndex = -1;

    const bool marking = EnableCustomKpl && Application::IsPlaying() && !base.TargetTexture;
    // In LOD mode with SuperCameraIndex 2 and overlays 0 and 1 switched off, the first overlay
    // left has StackIndex 2, so the UI follows the base. Otherwise the UI must be the sole
    // overlay, at place 0.
    const bool uiFollowsBase = CameraLodMode ? !overlays.empty() && overlays.front().StackIndex == SuperCameraIndex
                                             : overlays.size() == 1 && SuperCameraIndex == 0;
    cameras.front().Extension = KplCameraFlags{marking && uiFollowsBase, false, CapturesDepthOf(base)};

    for (RenderingData& overlay : overlays) {
        // With SuperCameraIndex 1 and PreSuperCameraIndex 0, overlay 0 precedes the UI, and
        // overlays 1 and up are UI. The test for 0 or more matters because every place would pass
        // against -1.
        const bool isUiCamera = marking && SuperCameraIndex >= 0 && overlay.StackIndex >= SuperCameraIndex;
        const bool precedesUi = marking && overlay.StackIndex == PreSuperCameraIndex;
        overlay.Extension = KplCameraFlags{precedesUi, isUiCamera, CapturesDepthOf(*overlay.View)};
        ChooseRenderer(*overlay.View, isUiCamera);
    }
}

bool KplRenderPipeline::CapturesDepthOf(const Camera& camera) const {
    const auto settings = camera.GetComponent<KplAdditionalCameraData>();
    return settings ? settings->requiresDepthTexture_Custom() : captureDepthTextureCustom;
}

void CustomKplFeature::Start() {
    KplRenderPipeline::EnableCustomKpl = EnableCustomKpl;
    KplRenderPipeline::CameraLodMode = EnableCameraLodMode;
}

bool KplAdditionalCameraData::requiresDepthTexture_Custom() const {
    if (requiresDepthTextureOption != CameraOverrideOption::UsePipelineSettings) {
        return requiresDepthTextureOption == CameraOverrideOption::On;
    }
    const auto pipeline = KplRenderPipeline::CurrentAsset();
    return pipeline && pipeline->captureDepthTextureCustom;
}

void KplAdditionalCameraData::SetRequiresDepthTexture_Custom(bool required) {
    // Either value overrides the pipeline; to follow it again, set the option itself to
    // UsePipelineSettings.
    requiresDepthTextureOption = required ? CameraOverrideOption::On : CameraOverrideOption::Off;
}

ENGINE_REFLECT(KplRenderPipeline) {
    type.Base<RenderPipeline>().Field("captureDepthTextureCustom", &KplRenderPipeline::captureDepthTextureCustom);
}

ENGINE_REFLECT(CustomKplFeature) {
    type.Base<Component>()
        .Field("EnableCustomKpl", &CustomKplFeature::EnableCustomKpl)
        .Field("EnableCameraLodMode", &CustomKplFeature::EnableCameraLodMode);
}

ENGINE_REFLECT(CameraOverrideOption) {
    type.EnumeratorsInOrder({"Off", "On", "UsePipelineSettings"});
}

ENGINE_REFLECT(KplAdditionalCameraData) {
    type.Base<Component>()
        .Field("requiresDepthTextureOption", &KplAdditionalCameraData::requiresDepthTextureOption)
        .Property("requiresDepthTexture_Custom", &KplAdditionalCameraData::requiresDepthTexture_Custom,
                  &KplAdditionalCameraData::SetRequiresDepthTexture_Custom);
}
