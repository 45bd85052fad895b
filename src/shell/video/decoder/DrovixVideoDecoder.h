#pragma once

#include "engine/math/Color.h"
#include "shell/video/decoder/DrovixVideoDecoderBase.h"

/// Shows a video in the raw image on its object, which it sizes to the picture unless `disableAutoSize` is set.
/// Without a raw image it plays unseen.
class DrovixVideoDecoder final : public DrovixVideoDecoderBase {
public:
    /// These act on the material of a `ChromaKey` video, which exists from its first frame on and starts with the
    /// defaults each time it is made. Without it, setters do nothing and getters answer with the defaults.
    /// The four factors are clamped to 0 to 1.
    void SetChromaKeyColor(Engine::Color color);
    Engine::Color GetChromaKeyColor() const;
    void SetChromaKeyCutoff(float value);
    float GetChromaKeyCutoff() const;
    void SetChromaKeyColorFeathering(float value);
    float GetChromaKeyColorFeathering() const;
    void SetChromaKeyMaskFeathering(float value);
    float GetChromaKeyMaskFeathering() const;
    void SetChromaKeySharpening(float value);
    float GetChromaKeySharpening() const;
    void SetChromaKeyParams(Engine::Color keyColor, float cutoff, float colorFeathering, float maskFeathering,
                            float sharpening);

private:
    void OnEnableRenderTarget() override { SetImageEnabled(true); }
    void OnDisableRenderTarget() override { SetImageEnabled(false); }
    void OnUpdateRenderTargetSize() override { UpdateImageSize(); }
    void OnInitMaterial() override;
    void OnUpdateMaterial() override { UpdateImageMaterial(); }
    std::shared_ptr<Engine::Material> ShownMaterial() const override;

    void SetImageEnabled(bool enabled);
    void UpdateImageMaterial();
    void UpdateImageSize();

    std::shared_ptr<Engine::Material> ChromaKeyMaterial() const;
    void SetKeyFactor(const char* property, float value);
    float GetKeyFactor(const char* property, float fallback) const;
};
