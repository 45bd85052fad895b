#pragma once

#include "shell/video/decoder/DrovixVideoDecoderBase.h"

/// Shows a video in one material slot of the mesh renderer on its object. Without a renderer it plays unseen.
class DrovixVideo3DRenderer final : public DrovixVideoDecoderBase {
public:
    /// True, the default, shows the picture upright on a mesh whose texture origin is at the bottom left.
    void SetReverseY(bool reverseY);

    /// A slot that the renderer does not have stands for the first.
    void SetMaterialIndex(int index);

private:
    ENGINE_REFLECTABLE;

    void OnDestroy() override;
    void OnEnableRenderTarget() override { SetRendererEnabled(true); }
    void OnDisableRenderTarget() override { SetRendererEnabled(false); }
    void OnUpdateRenderTargetSize() override {}
    void OnInitMaterial() override { UpdateMeshMaterial(); }
    void OnUpdateMaterial() override { UpdateMeshMaterial(); }
    std::shared_ptr<Engine::Material> ShownMaterial() const override { return _material; }

    void SetRendererEnabled(bool enabled);
    void UpdateMeshMaterial();

    /// Takes this component's material out of the slot that shows it.
    void ReleaseMaterial();

    bool _reverseY = true;
    int _materialIndex = 0;
    std::shared_ptr<Engine::Material> _material;
};
