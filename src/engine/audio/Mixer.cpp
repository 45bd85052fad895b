#include "engine/audio/Mixer.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/base/Time.h"
#include "engine/scene/Frame.h"

namespace Engine::Mixer {
namespace {

/// The main thread fills an empty slot, and the output's thread empties a full one. There are more slots than voices,
/// as a stopped voice keeps its own until it has faded out.
std::array<std::atomic<Voice*>, MaxVoices * 8> slots;
std::atomic<float> masterVolume = 1;
bool isPulled = false;

/// Keeps a voice alive while it is in its slot, so that only the main thread ever frees one.
struct Lease {
    std::shared_ptr<Voice> Sound;
    int Priority;
    std::atomic<Voice*>* Slot;
};

void OnFrame();

std::vector<Lease>& Leases() {
    static auto& leases = *[] {
        Frame::Hook(FramePhase::Input).Add(&OnFrame);
        return new std::vector<Lease>;
    }();
    return leases;
}

void FreeEndedVoices() {
    std::erase_if(Leases(), [](const Lease& lease) { return *lease.Slot != lease.Sound.get(); });
}

void Discard(double seconds) {
    std::array<MixedSample, 1024> scratch;
    for (int64_t left = ToSamples(seconds); left > 0; left -= std::ssize(scratch)) {
        Mix(std::span(scratch).first(std::min(left, std::ssize(scratch))));
    }
}

void OnFrame() {
    if (!isPulled && !Leases().empty()) Discard(Time::UnscaledDeltaTime());
    FreeEndedVoices();
}

void StopSurplusVoice() {
    int playing = 0;
    const Lease* least = nullptr;
    for (const Lease& lease : Leases()) {
        if (lease.Sound->IsOver()) continue;
        ++playing;
        if (!least || lease.Priority > least->Priority) least = &lease;
    }
    if (playing > MaxVoices) least->Sound->Stop();
}

}  // namespace

void Play(std::shared_ptr<Voice> voice, int priority) {
    FreeEndedVoices();
    const auto slot = std::ranges::find_if(slots, [](const auto& candidate) { return !candidate.load(); });
    if (slot == slots.end()) return voice->Stop();

    Leases().push_back({voice, priority, &*slot});
    StopSurplusVoice();
    *slot = voice.get();
}

void SetMasterVolume(float volume) {
    masterVolume = volume;
}

void SetHasOutput(bool hasOutput) {
    isPulled = hasOutput;
}

void Mix(std::span<MixedSample> mix) {
    std::ranges::fill(mix, MixedSample());
    for (auto& slot : slots) {
        if (Voice* voice = slot; voice && !voice->MixInto(mix, masterVolume)) slot = nullptr;
    }
    for (MixedSample& sample : mix) {
        sample = {std::clamp(sample.Left, -1.f, 1.f), std::clamp(sample.Right, -1.f, 1.f)};
    }
}

}  // namespace Engine::Mixer
