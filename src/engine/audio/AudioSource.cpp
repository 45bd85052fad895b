/*
 * Connects components to the mixer. `Play` wraps the clip's samples in a new voice, which the
 * mixer and the source share, so that the source can still change its volume or stop it. The
 * listener sends its volume to the mixer at each late update.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Mixer.h"
#include "engine/reflect/Reflect.h"

namespace Engine {
namespace {

class ClipVoice final : public Voice {
public:
    // Sharing the samples lets the voice outlast its clip.
    ClipVoice(const AudioClip& clip, bool loops) : _sound(clip.Sound()), _loops(loops) {}

private:
    bool Read(std::span<StereoSample> samples) override {
        // The position stays at 0 while the clip is still being decoded, so no part of its start
        // is skipped.
        if (!_sound->IsComplete) return true;
        while (!samples.empty()) {
            const std::span<const StereoSample> block = _sound->From(_position);
            const size_t count = std::min(samples.size(), block.size());
            std::copy_n(block.begin(), count, samples.begin());
            samples = samples.subspan(count);
            // The count is never 0, as a clip without sound cannot be constructed. With 100
            // samples left in a block, a request for 1024 takes those and then 924 from the next.
            _position = (_position + count) % _sound->Count();
            if (_position == 0 && !_loops) return false;
        }
        return true;
    }

    std::shared_ptr<const AudioClip::Data> _sound;
    bool _loops;
    size_t _position = 0;
};

}  // namespace

void AudioSource::SetVolume(float volume) {
    _volume = ClampVolume(volume);
    if (_voice) _voice->SetVolume(AudibleVolume());
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    // `_volume` is unchanged by muting, so unmuting brings it back.
    SetVolume(_volume);
}

void AudioSource::Play() {
    // An earlier voice is stopped even if nothing new can start.
    Stop();
    if (!Clip || !IsActiveAndEnabled()) return;
    _voice = std::make_shared<ClipVoice>(*Clip, Loop);
    // Set before the mixer gets the voice, so that its first samples have the right volume.
    _voice->SetVolume(AudibleVolume());
    Mixer::Play(_voice, Priority);
}

void AudioSource::Stop() {
    if (_voice) _voice->Stop();
    _voice = nullptr;
}

void AudioSource::OnEnable() {
    if (PlayOnAwake) Play();
}

void AudioListener::LateUpdate() {
    Mixer::SetMasterVolume(ClampVolume(Volume));
}

void AudioListener::OnDisable() {
    Mixer::SetMasterVolume(1);
}

ENGINE_REFLECT(AudioSource) {
    type.Base<Component>()
        .Field("clip", &AudioSource::Clip)
        .Field("loop", &AudioSource::Loop)
        .Field("priority", &AudioSource::Priority)
        .Field("playOnAwake", &AudioSource::PlayOnAwake)
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Property("mute", &AudioSource::Mute, &AudioSource::SetMute)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

ENGINE_REFLECT(AudioListener) {
    type.Base<Component>().Field("volume", &AudioListener::Volume);
}

}  // namespace Engine
