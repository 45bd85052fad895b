#include "shell/fish/FishSkelraIced.h"

#include "engine/base/Time.h"
#include "engine/gfx/Material.h"
#include "engine/reflect/Reflect.h"

using namespace Engine;
using Fish::FishSkelraIced;

namespace {

constexpr double NewbornSeconds = 1;
constexpr float NewbornDelay = 0.25f;

}  // namespace

void FishSkelraIced::Awake() {
    _meshRender = GetComponent<MeshRenderer>();
    _bornTime = Time::RealTime();
    _frozend = false;
}

void FishSkelraIced::SetFrozen(bool frozen) {
    _frozend = frozen;
    if (Time::RealTime() - _bornTime < NewbornSeconds) {
        Invoke("SetFrozenImp", NewbornDelay);
    } else {
        SetFrozenImp();
    }
}

void FishSkelraIced::SetFrozenImp() {
    for (const auto& material : _meshRender->Materials()) {
        if (material) material->SetTexture("_MainTex", _frozend ? IcedTexture : NormalTexture);
    }
}

ENGINE_REFLECT(Fish::FishSkelraIced) {
    type.Base<Component>()
        .Field("NormalTexture", &FishSkelraIced::NormalTexture)
        .Field("IcedTexture", &FishSkelraIced::IcedTexture)
        .Method("SetFrozen", &FishSkelraIced::SetFrozen)
        .Method("SetFrozenImp", &FishSkelraIced::SetFrozenImp);
}
