#pragma once

#include "engine/gfx/pipeline/CameraRenderer.h"

/// Hands the finished picture over to the UI cameras, right after the camera that precedes them. A renderer has two of
/// these: the pre-pass stores the picture on request, and the other copies the live or the stored picture into the
/// buffer that the UI cameras share. Main thread only.
class BlitPass final : public Engine::RenderPass {
public:
    // For the game logic.
    static float RenderScale;  ///< The size of the shared buffer, as a share of the screen's.
    static bool NeedCacheRT;   ///< Asks for the next picture to be stored; cleared when it has been.
    static bool UseCacheRT;    ///< Shows the stored picture, once there is one, in place of the live one.

    static bool HasValidHistory;  ///< Whether a picture is stored.

    bool IsPrePass = false;

    /// The renderer owns the pass, and its camera target is the source.
    BlitPass(Engine::RenderPassEvent event, std::shared_ptr<Engine::Material> blitMaterial,
             const Engine::CameraRenderer& renderer);

    /// The buffer that the UI cameras share, with its depth. Both are null before the first copy.
    static Engine::RenderTarget ColorBufferSystem();

    void Setup(const Engine::RenderingData& renderingData);
    void Execute(Engine::RenderContext& context, Engine::RenderingData& renderingData) override;

    /// Frees the shared depth buffer and the stored picture.
    void Dispose();

private:
    void ExecutePrePass(Engine::RenderContext& context);
    bool HasMaterial() const;
    bool AllocateSharedBuffer() const;
    void Copy(Engine::RenderContext& context, std::shared_ptr<Engine::Texture> source,
              std::shared_ptr<Engine::RenderTexture> destination) const;

    const Engine::CameraRenderer& _renderer;
    std::shared_ptr<Engine::Material> m_BlitMaterial;
    int m_Width = 0;
    int m_Height = 0;
    Engine::TextureFormat _sharedFormat = Engine::TextureFormat::Rgba8;
    Engine::RenderTextureDescriptor rtDescCache;
};
