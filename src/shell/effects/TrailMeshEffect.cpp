/*
 * Takes snapshots of skinned meshes at intervals and draws them as tinted copies until they have
 * faded. `OnEnable` starts the countdown and creates the list, without which `Update` does
 * nothing. Each `Update` first adds snapshots while the countdown allows it, then drops expired
 * images and draws the remaining ones. The drawing does not depend on `isUpdate`, so images
 * already taken fade to their end after recording stops.
 */
#include "shell/effects/TrailMeshEffect.h"

#include <ranges>

#include "engine/base/Time.h"
#include "engine/gfx/DrawMesh.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Transform.h"

using namespace Engine;

namespace {

std::optional<PropertyId> ColorPropertyOf(const Material& material) {
    // The order is the priority: a material with both "_BaseColor" and "_Color" is tinted through
    // "_BaseColor". Reading and writing both go through this function, so they use the same
    // property.
    static const std::array<PropertyId, 4> candidates{"_MainColor", "_BaseColor", "_Color", "_TintColor"};
    const auto found = std::ranges::find_if(candidates, [&](PropertyId id) { return material.HasProperty(id); });
    return found == candidates.end() ? std::nullopt : std::optional(*found);
}

Color GetMaterialColor(const Material& material) {
    const auto property = ColorPropertyOf(material);
    return property ? material.GetColor(*property) : Color::White();
}

void SetMaterialColor(Material& material, Color tintColor, Color originalColor) {
    if (const auto property = ColorPropertyOf(material)) material.SetColor(*property, tintColor * originalColor);
}

float AgeOf(const TrailMesh& image) {
    // Subtracts as doubles and narrows only the small difference, which keeps short ages exact
    // when the clock is large.
    return static_cast<float>(Time::RealTime() - image._StartTime);
}

}  // namespace

void TrailMeshEffect::OnEnable() {
    if (!IsSetUp()) return;
    isUpdate = true;
    m_Duration = _Duration;
    // Replaces an earlier list, so enabling starts without old images.
    _tailMeshList.emplace();
    if (_ColorOverLifetime.ColorKeys.empty() && _ColorOverLifetime.AlphaKeys.empty()) {
        _ColorOverLifetime = {{{0, Color::White()}, {1, Color::White()}}, {{0, 1}, {1, 0}}};
    }
}

void TrailMeshEffect::Update() {
    if (!_tailMeshList || !_EffectMat || !IsSetUp()) return;
    if (m_Duration > 0) {
        m_Duration -= Time::DeltaTime();
    } else {
        // Reached one update after the countdown has run out, so the update that uses up the last
        // of it can still take a snapshot.
        isUpdate = false;
    }
    _Time += Time::DeltaTime();
    CreateAfterImage();
    UpdateAfterImage();
}

void TrailMeshEffect::CreateAfterImage() {
    // Spreads `MaxCount` snapshots over one fade time: 0.2 s and 5 give one every 0.04 s. The test
    // for 0 or less comes before the division.
    if (!isUpdate || MaxCount <= 0 || _Time < _FadeTime / MaxCount) return;
    // Drops the overshoot, so a long frame gives one snapshot for each renderer and no burst to
    // catch up.
    _Time = 0;

    const Vector3 velocity =
        _UseLocalDirection ? GetTransform().TransformDirection(_InitialVelocity) : _InitialVelocity;
    for (const auto& renderer : _SkinnedMeshRendererList) {
        if (!renderer || !IsFinite(renderer->GetTransform().Position())) continue;
        const auto mesh = std::make_shared<Mesh>();
        renderer->BakeMesh(*mesh);
        // The clone lets each image fade separately. The original colour is read from
        // `_EffectMat`, which is not tinted here, so tints do not pile up from frame to frame.
        _tailMeshList->push_back({mesh, _EffectMat->Clone(), renderer->GetTransform().LocalToWorld(), Time::RealTime(),
                                  _FadeTime, GetMaterialColor(*_EffectMat), velocity});
    }
}

void TrailMeshEffect::UpdateAfterImage() {
    // Goes before the drawing, so that expired images are not drawn past the end of the gradient.
    // The fade time stored in each image is above 0, because `IsSetUp` holds whenever one is
    // taken.
    std::erase_if(*_tailMeshList, [](const TrailMesh& image) { return AgeOf(image) > image._TrailFadeTime; });
    for (const TrailMesh& image : std::views::reverse(*_tailMeshList)) {
        const float age = AgeOf(image);
        Matrix4 matrix = image._InitialMatrix;
        // Column 3 holds the translation, and the 0 leaves its W alone. A velocity of 2 along X at
        // an age of 0.1 s shifts the image by 0.2.
        matrix[3] += Vector4(image._Velocity * age, 0);
        SetMaterialColor(*image._Material, _ColorOverLifetime.Evaluate(age / image._TrailFadeTime),
                         image._OriginalColor);
        for (int subMesh = 0; subMesh < image._Mesh->SubMeshCount(); ++subMesh) {
            DrawMesh(*image._Mesh, matrix, *image._Material, Owner().Layer(), subMesh);
        }
    }
}

void TrailMeshEffect::ClearMemory() {
    // Empties the list but keeps it present; before the first successful `OnEnable` there is none
    // to clear.
    if (_tailMeshList) _tailMeshList->clear();
}

ENGINE_REFLECT(TrailMeshEffect) {
    using Self = TrailMeshEffect;
    // The running values `m_Duration`, `isUpdate` and `_Time` are registered beside the settings.
    // `OnEnable` overwrites the first two, while `_Time` carries over.
    type.Base<Component>()
        .Field("_Duration", &Self::_Duration)
        .Field("m_Duration", &Self::m_Duration)
        .Field("isUpdate", &Self::isUpdate)
        .Field("fade", &Self::fade)
        .Field("_FadeTime", &Self::_FadeTime)
        .Field("MaxCount", &Self::MaxCount)
        .Field("_Time", &Self::_Time)
        .Field("_EffectMat", &Self::_EffectMat)
        .Field("_SkinnedMeshRendererList", &Self::_SkinnedMeshRendererList)
        .Field("_ColorOverLifetime", &Self::_ColorOverLifetime)
        .Field("_InitialVelocity", &Self::_InitialVelocity)
        .Field("_UseLocalDirection", &Self::_UseLocalDirection);
}
