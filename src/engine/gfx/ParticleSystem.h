#pragma once

#include "engine/gfx/Renderer.h"
#include "engine/math/Gradient.h"

namespace Engine {

/// Sends out particles in the space of its object, in game time. A `ParticleSystemRenderer` beside it shows them.
class ParticleSystem final : public Component {
public:
    struct Particle {
        Vector3 Position;
        float Age = 0;
    };

    float Rate = 10;      ///< Particles a second.
    float Lifetime = 2;   ///< Seconds.
    float Radius = 0.5f;  ///< Of the ball in which they start.
    Vector3 Velocity = Axis::Up;
    float Size = 0.1f;
    Gradient ColorOverLifetime;

    const std::vector<Particle>& Particles() const { return _particles; }

private:
    void Update() override;
    void OnDisable() override { _particles.clear(); }

    std::vector<Particle> _particles;
    float _due = 0;
};

/// Shows the particles of its object as squares that face the camera.
class ParticleSystemRenderer final : public Renderer {
private:
    const Mesh* MeshFor(const Camera& camera) override;

    Mesh _squares;
};

}  // namespace Engine
