#pragma once

#include "engine/gfx/pipeline/RenderPipeline.h"

/// What the pipeline adds to the data of each camera in each frame.
struct KplCameraFlags {
    bool NextIsUICamera = false;  ///< The camera that follows in this stack is the UI camera.
    bool CurrentIsUICamera = false;
    bool captureDepthTextureCustom = false;

    /// All false under another pipeline.
    static KplCameraFlags Of(const Engine::RenderingData& renderingData);
};

/// The game's render pipeline. It marks the UI cameras of a stack and gives them a renderer of their own, so that they
/// draw into a buffer of another size, over a live or a stored picture (see `BlitPass`). Main thread only.
class KplRenderPipeline final : public Engine::RenderPipeline {
public:
    static constexpr int UiRendererIndex = 4;

    static bool EnableCustomKpl;  ///< Without it, no camera is marked.
    /// Whether the UI camera may follow the base camera from any place in the stack, with other overlays switched off.
    static bool CameraLodMode;
    // Places in the stack, which the game logic sets; both go back to -1 when a camera of the stack is destroyed.
    static int SuperCameraIndex;     ///< Of the first UI camera.
    static int PreSuperCameraIndex;  ///< Of the overlay camera that is drawn before it.

    /// Whether the depth of a camera that leaves it to the pipeline is captured.
    bool captureDepthTextureCustom = false;

    /// The current pipeline, if it is one of these.
    static std::shared_ptr<KplRenderPipeline> CurrentAsset();

private:
    void PrepareStack(std::span<Engine::RenderingData> cameras) override;
    bool CapturesDepthOf(const Engine::Camera& camera) const;
};

/// Sets the pipeline's two switches when its scene starts. They stay so for the rest of the run.
class CustomKplFeature final : public Engine::Component {
public:
    bool EnableCustomKpl = false;
    bool EnableCameraLodMode = false;

private:
    void Start() override;
};

enum class CameraOverrideOption { Off, On, UsePipelineSettings };

/// Beside a camera: its own say in the capture of its depth. Without one, the pipeline decides.
class KplAdditionalCameraData final : public Engine::Component {
public:
    CameraOverrideOption requiresDepthTextureOption = CameraOverrideOption::UsePipelineSettings;

    bool requiresDepthTexture_Custom() const;
    void SetRequiresDepthTexture_Custom(bool required);
};
