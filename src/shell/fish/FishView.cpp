#include "shell/fish/FishView.h"

#include "engine/reflect/Reflect.h"

using namespace Fish;

ENGINE_REFLECT(Fish::FishAdapter) {
    type.Base<Component>()
        .Field("RotateWhenMoving", &FishAdapter::RotateWhenMoving)
        .Field("TurnWhenMoving", &FishAdapter::TurnWhenMoving)
        .Field("TurnWhenBegin", &FishAdapter::TurnWhenBegin)
        .Field("TurnAngles", &FishAdapter::TurnAngles);
}

ENGINE_REFLECT(Fish::FishAnchor) {
    type.Base<Component>();
}

ENGINE_REFLECT(Fish::FishCamera) {
    type.Base<Component>().Field("Cameras", &FishCamera::Cameras);
}

ENGINE_REFLECT(Fish::FishDubug) {
    type.Base<Component>()
        .Field("FishConfigId", &FishDubug::FishConfigId)
        .Field("FishGUID", &FishDubug::FishGUID)
        .Field("PathVirtualId", &FishDubug::PathVirtualId)
        .Field("PathId", &FishDubug::PathId)
        .Field("TrackName", &FishDubug::TrackName)
        .Field("EnterTime", &FishDubug::EnterTime);
}

ENGINE_REFLECT(Fish::FishView::EMadeType) {
    type.Enumerators({{"Fish2D", 1}, {"Fish3D", 2}, {"FishSkelra", 3}});
}

ENGINE_REFLECT(Fish::FishView) {
    type.Base<Component>()
        .Field("MadeType", &FishView::MadeType)
        .Field("BoneRoot", &FishView::BoneRoot)
        .Field("Adapter", &FishView::Adapter)
        .Field("ScaleCenter", &FishView::ScaleCenter)
        .Field("UIMark", &FishView::UIMark)
        .Field("Collider", &FishView::Collider)
        .Field("FireMarks", &FishView::FireMarks)
        .Field("EffectExplosions", &FishView::EffectExplosions)
        .Field("Colliders", &FishView::Colliders)
        .Field("EdgePoints", &FishView::EdgePoints)
        .Field("Renderers", &FishView::Renderers)
        .Field("Animators", &FishView::Animators)
        .Field("KestoAnimations", &FishView::KestoAnimations)
        .Field("PlayableDirectors", &FishView::PlayableDirectors)
        .Field("SkeletonAnimations", &FishView::SkeletonAnimations)
        .Field("Cameras", &FishView::Cameras)
        .Field("maskMark", &FishView::maskMark)
        .Field("FishSkelraIced", &FishView::FishSkelraIced);
}

ENGINE_REFLECT(Fish::CannonView) {
    type.Base<Component>()
        .Field("Muzzle", &CannonView::Muzzle)
        .Field("LaserPoint", &CannonView::LaserPoint)
        .Field("Effects", &CannonView::Effects);
}
