/*
 * Takes a list of renderers, collects their distinct materials in `_mats`, and writes a snapshot
 * of the clock into them, so their shaders see the moment of enabling and not a running time.
 * OnEnable gathers the materials and writes all five vectors once; after that LateUpdate only sets
 * the keyword again in each frame. UpdateMaterials can be called later to collect the materials
 * afresh and renew one of the vectors.
 */
#include "shell/render/feeders/SystemTimeGlobalSetting.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;

namespace {

const PropertyId TimeId("_Time_Curr");
const PropertyId SinTimeId("_SinTime_Curr");
const PropertyId CosTimeId("_CosTime_Curr");
const PropertyId DeltaTimeId("orvex_DeltaTime_Curr");
const PropertyId TimeParametersId("_TimeParameters_Curr");

// A time of 40 gives (2, 40, 80, 120).
Vector4 TimeVector(float t) {
    return {t / 20, t, 2 * t, 3 * t};
}

/// The second is 0 for a frame that took no time.
Vector2 WithReciprocal(float seconds) {
    return {seconds, seconds > 0 ? 1 / seconds : 0};
}

// The angles rise towards the last component, so t = 8 gives the sine and cosine of 1, 2, 4 and 8.
void WriteTime(Material& material, float t) {
    const Vector4 angles(t / 8, t / 4, t / 2, t);
    material.SetVector(TimeId, TimeVector(t));
    material.SetVector(SinTimeId, glm::sin(angles));
    material.SetVector(CosTimeId, glm::cos(angles));
    material.SetVector(DeltaTimeId, {WithReciprocal(Time::DeltaTime()), WithReciprocal(Time::SmoothDeltaTime())});
    material.SetVector(TimeParametersId, {t, std::sin(t), std::cos(t), 0});
}

}  // namespace

void SystemTimeGlobalSetting::OnEnable() {
    const auto fail = [&](std::string_view reason) {
        Log::Error(fmt::format("SystemTimeGlobalSetting on \"{}\" {}", Owner().Name(), reason));
    };
    if (_renders.empty()) return fail("has no list of renderers; set _renders");
    // Outside play the shared materials are used, so the values then reach every user of those.
    Gather(Application::IsPlaying());
    if (_mats.empty()) return fail("found no material on its renderers");
    if (!_relativeTime) return;

    SetKeyword(true);
    for (const auto& material : _mats) {
        WriteTime(*material, Application::IsPlaying() ? Time::GameTime() : Time::RealTime());
    }
}

void SystemTimeGlobalSetting::UpdateMaterials() {
    _mats.clear();
    Gather(true);
    for (const auto& material : _mats) {
        // Only this vector is renewed; the sine, cosine, delta and parameter vectors are left
        // alone here.
        material->SetVector(TimeId, TimeVector(Time::GameTime()));
    }
}

void SystemTimeGlobalSetting::Gather(bool ownMaterials) {
    for (const auto& renderer : _renders) {
        if (!renderer) continue;
        const auto material = ownMaterials ? renderer->GetMaterial() : renderer->SharedMaterial();
        // Renderers may share a material; it is listed once, so each write happens once.
        if (material && std::ranges::count(_mats, material) == 0) _mats.push_back(material);
    }
}

void SystemTimeGlobalSetting::SetKeyword(bool enabled) {
    static const std::string keyword = "_RELATIVETIME_ON";
    for (const auto& material : _mats) {
        material->SetKeyword(keyword, enabled);
    }
}

ENGINE_REFLECT(SystemTimeGlobalSetting) {
    type.Base<Component>()
        .Field("_relativeTime", &SystemTimeGlobalSetting::_relativeTime)
        .Field("_renders", &SystemTimeGlobalSetting::_renders)
        .Method("UpdateMaterials", &SystemTimeGlobalSetting::UpdateMaterials);
}
