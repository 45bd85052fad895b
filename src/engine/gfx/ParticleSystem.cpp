/*
 * Moves, ages, emits and removes particles in each update, and separately turns the living ones
 * into one mesh of squares for a camera. The renderer finds the system on its own object and only
 * reads from it. Positions stay in the object's space, so its matrix carries the whole cloud
 * along.
 */
#include "engine/gfx/ParticleSystem.h"

#include "engine/base/Time.h"
#include "engine/gfx/Camera.h"
#include "engine/math/Random.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

constexpr float MaxParticles = 1000;

}  // namespace

void ParticleSystem::Update() {
    const float seconds = Time::DeltaTime();
    for (Particle& particle : _particles) {
        particle.Position += Velocity * seconds;
        particle.Age += seconds;
    }
    // Fractions carry over between frames: at 10 a second and 0.016 seconds a frame, the seventh
    // frame reaches 1.12, emits one particle and keeps 0.12. The bound holds the total at
    // MaxParticles and lets no backlog build up while it is full.
    for (_due = std::min(_due + Rate * seconds, MaxParticles - _particles.size()); _due >= 1; --_due) {
        _particles.push_back({Random::InsideUnitSphere() * Radius});
    }
    // Running last, this leaves only ages below Lifetime for the renderer to divide by it.
    std::erase_if(_particles, [&](const Particle& particle) { return particle.Age >= Lifetime; });
}

const Mesh* ParticleSystemRenderer::MeshFor(const Camera& camera) {
    const auto* system = Owner().FindComponent<ParticleSystem>();
    if (!system) return nullptr;

    const Mesh& quad = *Mesh::Of(Primitive::Quad);
    // Takes the object's rotation out beforehand, since its matrix will apply it again.
    const Quaternion facing = glm::inverse(GetTransform().Rotation()) * camera.GetTransform().Rotation();
    std::vector<Vector3> vertices;
    std::vector<Color> colors;
    std::vector<Vector4> uvs;
    std::vector<uint32_t> triangles;
    for (const auto& [position, age] : system->Particles()) {
        for (const uint32_t index : quad.Triangles()) {
            // Must come before the corners are added: the third particle starts at vertex 8, so
            // index 3 becomes 11.
            triangles.push_back(vertices.size() + index);
        }
        for (const Vector3 corner : quad.Vertices()) {
            vertices.push_back(position + facing * corner * system->Size);
        }
        colors.resize(vertices.size(), system->ColorOverLifetime.Evaluate(age / system->Lifetime));
        uvs.insert(uvs.end(), quad.Uvs().begin(), quad.Uvs().end());
    }
    _squares.SetVertices(vertices);
    _squares.SetColors(colors);
    _squares.SetUvs(0, uvs);
    _squares.SetTriangles(triangles);
    return &_squares;
}

ENGINE_REFLECT(ParticleSystem) {
    type.Base<Component>()
        .Field("rate", &ParticleSystem::Rate)
        .Field("lifetime", &ParticleSystem::Lifetime)
        .Field("radius", &ParticleSystem::Radius)
        .Field("velocity", &ParticleSystem::Velocity)
        .Field("size", &ParticleSystem::Size)
        .Field("colorOverLifetime", &ParticleSystem::ColorOverLifetime);
}

ENGINE_REFLECT(ParticleSystemRenderer) {
    type.Base<Renderer>();
}

}  // namespace Engine
