#pragma once

#include "engine/gfx/Renderer.h"
#include "engine/gfx/Texture.h"

namespace Fish {

/// Gives a skeletal fish its frozen look, by changing the main texture of the mesh renderer on its object.
class FishSkelraIced final : public Engine::Component {
public:
    std::shared_ptr<Engine::Texture> NormalTexture;
    std::shared_ptr<Engine::Texture> IcedTexture;

    /// In the fish's first second, the change shows only a quarter of a second later.
    void SetFrozen(bool frozen);

    /// Shows the look that was last asked for, at once.
    void SetFrozenImp();

private:
    void Awake() override;

    Engine::Ref<Engine::MeshRenderer> _meshRender;
    double _bornTime = 0;  ///< In real time.
    bool _frozend = false;
};

}  // namespace Fish
