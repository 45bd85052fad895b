#pragma once

#include "engine/ui/Graphic.h"

/// Draws nothing, and takes the pointer events of its rectangle.
class UIEmptyImage final : public Engine::Graphic {
    void OnPopulateMesh(Engine::MeshBuilder&) override {}
};

namespace Fish {

/// At its start, scales its object evenly until it covers the canvas.
class UIBg final : public Engine::Component {
    void Start() override { Fill(); }
    void Fill();
};

}  // namespace Fish
