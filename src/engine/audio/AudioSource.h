#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Engine {

/// Plays one clip at a time, in real time whatever the time scale. It falls silent when it is disabled.
class AudioSource final : public Component {
public:
    /// These count from the next `Play`.
    std::shared_ptr<AudioClip> Clip;
    bool Loop = false;
    int Priority = 128;  ///< From 0, the last to give way when too many sounds play, to 255.

    bool PlayOnAwake = true;  ///< Plays whenever it is enabled.

    /// From 0 to 1.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);
    float AudibleVolume() const { return _mute ? 0 : _volume; }

    /// Plays the clip from its start. Does nothing without one, or while disabled.
    void Play();
    void Stop();
    bool IsPlaying() const { return _voice && !_voice->IsOver(); }

private:
    void OnEnable() override;
    void OnDisable() override { Stop(); }

    float _volume = 1;
    bool _mute = false;
    std::shared_ptr<Voice> _voice;
};

/// The ears of a scene: while it is enabled, its volume scales all sound. Sounds have no direction or distance, and
/// are heard in full where there is no listener.
class AudioListener final : public Component {
public:
    float Volume = 1;  ///< From 0 to 1.

private:
    void OnEnable() override { LateUpdate(); }
    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace Engine
