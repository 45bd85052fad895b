/*
 * Sends fish into the room by the timetable of its tracks and moves each along its path.
 * `PlayTracks` waits for each entry's time and calls `Enter`, which creates a `Swimmer` with an
 * age; from then on the swimmer's position follows from that age alone. The searches go through
 * the shoal's children, so there is no separate list to maintain.
 */
#include "Shoal.h"

#include "engine/base/Time.h"
#include "engine/gfx/SpriteRenderer.h"
#include "engine/reflect/Reflect.h"
#include "shell/fish/FishCollider.h"
#include "shell/fish/FishPathMgr.h"

using namespace Engine;
using namespace Fish;

namespace {

constexpr float PauseBetweenTracks = 3;

}  // namespace

void Swimmer::Update() {
    const auto& times = Way->Times;
    // The first point later than `Age`. With times 0, 1, 2 and age 1.25, `next` is 2, `last` is 1
    // and `share` is 0.25.
    const size_t next = std::ranges::upper_bound(times, Age) - times.begin();
    if (next == times.size()) return Destroy(Owner());

    const size_t last = std::max<size_t>(next, 1) - 1;
    const float share = InverseLerp(times[last], times[next], Age);
    // Takes the shorter way round: from 350 to 10 degrees is a turn of 20, not -340.
    const float turn = std::remainder(Way->Angles[next] - Way->Angles[last], 360.0f);
    GetTransform().SetPosition({Lerp(Way->Poinits[last], Way->Poinits[next], share), 0});
    GetTransform().SetEulerAngles({0, 0, Way->Angles[last] + turn * share});
    Age += Time::DeltaTime();
}

Routine Shoal::PlayTracks() {
    // With a head start of 10, an entry at 4 is 6 seconds overdue, so it enters at once with age
    // 6.
    double start = Time::GameTime() - HeadStart;
    for (size_t turn = 0; !Tracks.empty(); ++turn) {
        const auto track = FishTrackMgr::Instance().GetTracks(Tracks[turn % Tracks.size()]);
        if (!track) co_return;

        auto entries = *track;
        // Sorted in a copy, as the loop waits for the entries in turn.
        std::ranges::sort(entries, {}, &FishTrack::EnterTime);
        for (const FishTrack& entry : entries) {
            const double due = start + entry.EnterTime();
            if (due > Time::GameTime()) co_await Seconds(due - Time::GameTime());
            Enter(entry, Time::GameTime() - due);
        }
        // The pause counts from the last entry, not from the last fish's exit. It also ensures
        // that each round waits at least once.
        co_await Seconds(PauseBetweenTracks);
        start = Time::GameTime();
    }
}

void Shoal::Enter(const FishTrack& entry, float age) {
    const auto way = FishPathMgr::Instance().GetPath(entry.PathID(), false);
    if (!way) return;

    // Table id 1 is `Kinds[0]`; an id outside the list makes `at` throw.
    const auto fish = Kinds.at(entry.FishTableID() - 1)->Instantiate(GetTransform())->GetComponent<Swimmer>();
    fish->Id = ++_lastId;
    fish->Way = way;
    fish->Age = age;
    fish->GetTransform().SetPosition({way->Poinits.front(), 0});
    // The pictures face left, so one that is turned round would swim on its back.
    fish->GetComponent<SpriteRenderer>()->FlipY = std::abs(way->Angles.front()) > 90;
}

Ref<Swimmer> Shoal::FindHit(Vector2 from, Vector2 to, float width) const {
    return FindSwimming([&](const Swimmer& fish) {
        const auto shape = fish.GetComponent<FishCollider>();
        // The stretch is tested as well as the end, so a fast bullet does not jump over a thin
        // fish.
        return shape->CheckCollision({to, 0}) || shape->CheckCollision(from, to, width);
    });
}

Ref<Swimmer> Shoal::Find(uint16_t id) const {
    return FindSwimming([=](const Swimmer& fish) { return fish.Id == id; });
}

Ref<Swimmer> Shoal::FindSwimming(const std::function<bool(const Swimmer&)>& fits) const {
    for (const Transform* child : GetTransform().ChildrenInPlace()) {
        const auto fish = child->GetComponent<Swimmer>();
        // Each child must carry a `Swimmer`, since it is used unchecked.
        if (fish->Enabled() && fits(*fish)) return fish;
    }
    return nullptr;
}

ENGINE_REFLECT(Swimmer) {
    type.Base<Component>();
}

ENGINE_REFLECT(Shoal) {
    type.Base<Component>()
        .Field("Tracks", &Shoal::Tracks)
        .Field("Kinds", &Shoal::Kinds)
        .Field("HeadStart", &Shoal::HeadStart);
}
