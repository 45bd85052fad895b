#pragma once

#include <deque>
#include <map>
#include <set>

#include "engine/assets/AssetHandle.h"
#include "engine/audio/AudioSource.h"

/// The game logic's sounds and music, from the fish package: one source for music, and a fixed pool for sounds.
/// It makes its own object on first use, which outlives scene loads, and keeps every clip that it has loaded.
/// A request made before the package exists is dropped with a warning. Main thread only.
class AudioManager final : public Engine::Component {
public:
    using PathHook = Engine::Delegate<std::string(const std::string& soundEvent)>;

    static void Initialize() { EnsureInitialized(); }
    static bool IsInitialized();

    /// Turns a sound event into an asset's location. Without it, the event is the location.
    static PathHook SoundEventToAssetPath();
    static void SetSoundEventToAssetPath(PathHook hook);

    /// Dropped with a warning when every source is busy, and when the package lacks the sound: that warning comes once
    /// per event. An event loops at most once, however often it is asked for.
    static void PlaySound(const std::string& soundEvent, bool isLoop = false,
                          Engine::Ref<Engine::SceneObject> soundEmitter = nullptr);

    /// These stop loops, also ones that are still loading. One-shot sounds play on.
    static void StopSound(const std::string& soundEvent);
    static void StopAllSound();

    /// The music that is playing goes on until the new one has loaded, and is not restarted by asking for it again.
    static void PlayMusic(const std::string& soundEvent);

    /// Stops the music if `soundEvent` names it or is empty.
    static void StopMusic(const std::string& soundEvent);
    static void PlayLastMusic();

    /// From 0 to 1. Until the service has been built they are 1, and cannot be set.
    static float MusicVolume();
    static void SetMusicVolume(float value);
    static float SoundVolume();
    static void SetSoundVolume(float value);

    /// Counts only for an instance whose sources have not been made yet.
    static void SetSoundPoolSize(int size);

private:
    using Source = Engine::Ref<Engine::AudioSource>;
    using Clip = std::shared_ptr<Engine::AudioClip>;
    using Handles = std::map<std::string, Engine::AssetHandle>;

    static void EnsureInitialized();
    static std::string ResolveAssetPath(const std::string& soundEvent);

    void InitializeInternal();
    void OnDestroy() override;
    Source AddSource(bool loop, float volume, int priority);
    bool RequirePackage(const std::string& soundEvent);
    Engine::Task<Clip> LoadClip(std::string path, Handles* handles);

    void StartSound(const std::string& soundEvent, bool isLoop);
    Engine::Routine LoadClipAndPlaySound(std::string soundEvent, std::string path, bool isLoop, Source source);
    void PlaySoundWithClip(Clip clip, bool isLoop, const Source& source);
    Engine::Routine ReleaseSourceWhenFinished(Source source);
    Source GetOrCreateSoundSource();
    void ReturnSoundSourceToPool(const Source& source);

    Engine::Routine LoadAndPlayMusic(std::string soundEvent);
    void StopMusicInternal();

    /// A loop is listed from the request on, so that it can be found while its clip is loading.
    struct LoopingSound {
        Source source;
        Engine::RoutineId load;
    };

    int _soundPoolSize = 8;
    float _musicVolume = 1;
    float _soundVolume = 1;
    Source _musicSource;
    std::vector<Source> _soundPool;
    std::map<std::string, LoopingSound> _loopingSounds;
    std::map<std::string, Clip> _clipCache;
    std::deque<Source> _idleSoundSources;
    std::string _currentMusicEvent;  ///< Playing or loading.
    std::string _lastMusicEvent;
    std::string _audibleMusicEvent;  ///< What the music source is playing.
    Engine::RoutineId _musicLoad;
    Handles _musicHandles;
    Handles _soundHandles;
    std::set<std::string> _soundsNamedMissing;  ///< Events whose sound the package lacks, warned of once.
};
