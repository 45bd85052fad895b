/*
 * Plays sounds and music by event name through one shared component that is built on demand. A
 * request passes the package check, has its event resolved to a path, and then runs as a routine
 * that awaits the clip and starts a source. Sounds borrow a source from the idle queue and must
 * give it back on every way out, or the pool shrinks for good. Music keeps its own source, and its
 * event names tell what is wanted, what is heard and what can be resumed.
 */
#include "shell/audio/AudioManager.h"

#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Scene.h"
#include "shell/core/Global.h"

using namespace Engine;

namespace {

constexpr int MusicPriority = 0;
constexpr int SoundPriority = 128;

// Allocated once and never freed, so no static destructor can end them while a component destroyed
// at exit still uses them.
auto& _instance = *new Ref<AudioManager>;
auto& _soundEventToAssetPath = *new AudioManager::PathHook;
bool _inited = false;
ResourcePackage* _resourcePackage = nullptr;

}  // namespace

bool AudioManager::IsInitialized() {
    // Both are needed: the flag tells that the sources were made, and the reference turns false if
    // the object has gone.
    return _inited && _instance;
}

AudioManager::PathHook AudioManager::SoundEventToAssetPath() {
    return _soundEventToAssetPath;
}

void AudioManager::SetSoundEventToAssetPath(PathHook hook) {
    _soundEventToAssetPath = std::move(hook);
}

std::string AudioManager::ResolveAssetPath(const std::string& soundEvent) {
    return _soundEventToAssetPath ? _soundEventToAssetPath(soundEvent) : soundEvent;
}

void AudioManager::EnsureInitialized() {
    if (IsInitialized()) return;
    if (!_instance) {
        _instance = SceneObject::Create("[AudioManager]")->AddComponent<AudioManager>();
        _instance->Owner().KeepAcrossScenes();
    }
    _instance->InitializeInternal();
    _inited = true;
}

void AudioManager::InitializeInternal() {
    if (_musicSource) return;
    // This may still be null here. RequirePackage asks again at each request until the package
    // exists.
    _resourcePackage = AssetManager::TryGetPackage(Global::FishPackageName);
    _musicSource = AddSource(true, _musicVolume, MusicPriority);
    // The listener belongs to the scene's camera, not to this object, which is always made fresh.
    const auto objects = Scene::ActiveObjects();
    const auto hasListener = [](const Ref<SceneObject>& object) { return bool(object->GetComponent<AudioListener>()); };
    if (std::ranges::none_of(objects, hasListener)) {
        Log::Info(
            "not found audioListener: no active object has one, so no sound is heard; add an AudioListener to "
            "the scene's camera");
    }

    for (int i = 0; i < _soundPoolSize; ++i) {
        // The pool lists every source, for volume changes; the idle queue lists just the free
        // ones. With the default of 8, a ninth sound at the same time finds no source.
        _soundPool.push_back(AddSource(false, _soundVolume, SoundPriority));
        _idleSoundSources.push_back(_soundPool.back());
    }
}

AudioManager::Source AudioManager::AddSource(bool loop, float volume, int priority) {
    const auto source = Owner().AddComponent<AudioSource>();
    source->PlayOnAwake = false;
    source->Loop = loop;
    source->SetVolume(volume);
    source->Priority = priority;
    return source;
}

void AudioManager::OnDestroy() {
    // Only the shared instance may reset the shared state. After that, the next request builds a
    // new one.
    if (_instance.Get() == this) {
        _inited = false;
        _instance = nullptr;
    }
    _musicHandles.clear();
    _soundHandles.clear();
    _clipCache.clear();
}

bool AudioManager::RequirePackage(const std::string& soundEvent) {
    if (!_resourcePackage) _resourcePackage = AssetManager::TryGetPackage(Global::FishPackageName);
    if (!_resourcePackage) {
        Log::Warning(fmt::format("\"{}\" is not played: {} does not exist yet", soundEvent, Global::FishPackageName));
    }
    return _resourcePackage != nullptr;
}

// Callers must have passed RequirePackage, since the package is used unchecked. The cache is keyed
// by path and shared by sounds and music, so two events with one path share a clip, and its handle
// stays in the map of whichever loaded it. A failed load is not cached, so the next request tries
// again.
Task<AudioManager::Clip> AudioManager::LoadClip(std::string path, Handles* handles) {
    if (const auto cached = _clipCache.find(path); cached != _clipCache.end()) co_return cached->second;

    // A handle that is not stored goes with this coroutine: after a failure, and when its routine is stopped.
    const AssetHandle handle = _resourcePackage->LoadAssetAsync<AudioClip>(path);
    co_await handle;
    const Clip clip = handle.AssetObject<AudioClip>();
    if (clip) {
        _clipCache[path] = clip;
        (*handles)[path] = handle;
    }
    co_return clip;
}

void AudioManager::PlaySound(const std::string& soundEvent, bool isLoop, Ref<SceneObject> /*soundEmitter*/) {
    if (soundEvent.empty()) return;
    EnsureInitialized();
    _instance->StartSound(soundEvent, isLoop);
}

void AudioManager::StartSound(const std::string& soundEvent, bool isLoop) {
    // A loop that is listed already, playing or loading, is left as it is.
    if ((isLoop && _loopingSounds.contains(soundEvent)) || !RequirePackage(soundEvent)) return;
    const std::string path = ResolveAssetPath(soundEvent);  // First, so that a hook that throws costs no source.
    const Source source = GetOrCreateSoundSource();
    if (!source) return Log::Warning("no source left");
    if (!_resourcePackage->CheckLocationValid(path)) {
        if (_soundsNamedMissing.insert(soundEvent).second) {
            Log::Warning(fmt::format("\"{}\" is not played: {} has no asset \"{}\"", soundEvent,
                                     _resourcePackage->PackageName(), path));
        }
        return ReturnSoundSourceToPool(source);
    }

    // List the loop before its routine starts: with a cached clip the routine may get to its end
    // within StartRoutine, and on failure it erases this entry.
    if (isLoop) _loopingSounds[soundEvent].source = source;
    const RoutineId load = StartRoutine(LoadClipAndPlaySound(soundEvent, path, isLoop, source));
    // Look again, because the indexing would otherwise bring back an entry that a failed load has
    // just erased, and the event could then not be looped again.
    if (isLoop && _loopingSounds.contains(soundEvent)) _loopingSounds[soundEvent].load = load;
}

Routine AudioManager::LoadClipAndPlaySound(std::string soundEvent, std::string path, bool isLoop, Source source) {
    const Clip clip = co_await LoadClip(path, &_soundHandles);
    if (clip) {
        PlaySoundWithClip(clip, isLoop, source);
    } else {
        // Without this the event would count as looping, and later requests for it would be
        // ignored.
        if (isLoop) _loopingSounds.erase(soundEvent);
        ReturnSoundSourceToPool(source);
    }
}

void AudioManager::PlaySoundWithClip(Clip clip, bool isLoop, const Source& source) {
    source->Clip = std::move(clip);
    source->Loop = isLoop;
    // The volume may have changed while the source was idle or loading, and SetSoundVolume reaches
    // only sources that are playing.
    source->SetVolume(_soundVolume);
    source->Play();
    // A loop has no end to wait for; StopSound returns its source.
    if (!isLoop) StartRoutine(ReleaseSourceWhenFinished(source));
}

Routine AudioManager::ReleaseSourceWhenFinished(Source source) {
    do {
        // Waits a frame before the first look. If the source is destroyed meanwhile, the loop ends
        // and the return below ignores the null.
        co_await NextFrame();
    } while (source && source->IsPlaying());
    ReturnSoundSourceToPool(source);
}

// Makes nothing, despite its name: it takes the source that has been idle longest, or gives null
// when all are in use.
AudioManager::Source AudioManager::GetOrCreateSoundSource() {
    if (_idleSoundSources.empty()) return nullptr;
    const Source source = _idleSoundSources.front();
    _idleSoundSources.pop_front();
    return source;
}

// Clears what the last sound left behind before the source is queued. Call it once per borrowed
// source: a second call would queue it twice, and two sounds would then share it.
void AudioManager::ReturnSoundSourceToPool(const Source& source) {
    if (!source) return;
    source->Stop();
    source->Clip = nullptr;
    source->Loop = false;
    _idleSoundSources.push_back(source);
}

void AudioManager::StopSound(const std::string& soundEvent) {
    if (!IsInitialized()) return;
    if (const auto loop = _instance->_loopingSounds.extract(soundEvent)) {
        // Stop the load before the source goes back, or a late clip would start on a source that
        // another sound may have taken.
        _instance->StopRoutine(loop.mapped().load);
        _instance->ReturnSoundSourceToPool(loop.mapped().source);
    }
}

void AudioManager::StopAllSound() {
    // Each round removes the first entry, so the loop ends, and begin() is taken anew because the
    // removal invalidates the old iterator.
    while (IsInitialized() && !_instance->_loopingSounds.empty()) {
        StopSound(_instance->_loopingSounds.begin()->first);
    }
}

void AudioManager::PlayMusic(const std::string& soundEvent) {
    if (soundEvent.empty()) return;
    EnsureInitialized();
    AudioManager& self = *_instance;
    if (soundEvent == self._currentMusicEvent || !self.RequirePackage(soundEvent)) return;

    // Only the latest request may finish: if A is still loading when B is asked for, A must not
    // start over B later.
    self.StopRoutine(self._musicLoad);
    // Set before the routine starts, since a load that fails at once puts the audible event back
    // here.
    self._currentMusicEvent = soundEvent;
    self._musicLoad = self.StartRoutine(self.LoadAndPlayMusic(soundEvent));
}

Routine AudioManager::LoadAndPlayMusic(std::string soundEvent) {
    std::string path;
    Clip clip;
    // A hook that throws leaves the clip null, which then counts as a failed load.
    if (Log::Guard([&] { path = ResolveAssetPath(soundEvent); })) clip = co_await LoadClip(path, &_musicHandles);
    if (!clip) {
        // The old music is still playing, so its name becomes current again. The failed event no
        // longer matches and can be asked for once more.
        _currentMusicEvent = _audibleMusicEvent;
        co_return;
    }

    // Only now, with the clip at hand, does the old music end. This clears both names, so they are
    // set again afterwards.
    StopMusicInternal();
    _currentMusicEvent = _audibleMusicEvent = soundEvent;
    _musicSource->Clip = clip;
    _musicSource->SetVolume(_musicVolume);
    _musicSource->Loop = true;
    _musicSource->Play();
}

void AudioManager::StopMusicInternal() {
    // A second stop finds no current event and keeps the one noted before, so PlayLastMusic can
    // still resume it.
    if (!_currentMusicEvent.empty()) _lastMusicEvent = _currentMusicEvent;
    _currentMusicEvent.clear();
    _audibleMusicEvent.clear();
    if (_musicSource) {
        _musicSource->Stop();
        _musicSource->Clip = nullptr;
    }
}

void AudioManager::StopMusic(const std::string& soundEvent) {
    if (!IsInitialized() || (!soundEvent.empty() && soundEvent != _instance->_currentMusicEvent)) return;
    // A load left running would start its music after the stop.
    _instance->StopRoutine(_instance->_musicLoad);
    _instance->StopMusicInternal();
}

void AudioManager::PlayLastMusic() {
    // Before any music has been noted the name is empty, and PlayMusic ignores it.
    if (IsInitialized()) PlayMusic(_instance->_lastMusicEvent);
}

float AudioManager::MusicVolume() {
    return _instance ? _instance->_musicVolume : 1;
}

void AudioManager::SetMusicVolume(float value) {
    if (!_instance) return;
    _instance->_musicVolume = ClampVolume(value);
    if (_instance->_musicSource) _instance->_musicSource->SetVolume(value);
}

float AudioManager::SoundVolume() {
    return _instance ? _instance->_soundVolume : 1;
}

void AudioManager::SetSoundVolume(float value) {
    if (!_instance) return;
    _instance->_soundVolume = ClampVolume(value);
    for (const Source& source : _instance->_soundPool) {
        if (source && source->IsPlaying()) source->SetVolume(value);
    }
}

void AudioManager::SetSoundPoolSize(int size) {
    // A size of 0 or less becomes 1, so there is at least one source for sounds.
    if (_instance && !_instance->_musicSource) _instance->_soundPoolSize = std::max(size, 1);
}

ENGINE_REFLECT(AudioManager) {
    type.Base<Component>()
        .Property("IsInitialized", &AudioManager::IsInitialized)
        .Property("MusicVolume", &AudioManager::MusicVolume)
        .Property("SoundVolume", &AudioManager::SoundVolume)
        .Method("Initialize", &AudioManager::Initialize)
        .Method("PlaySound", &AudioManager::PlaySound)
        .Method("StopSound", &AudioManager::StopSound)
        .Method("StopAllSound", &AudioManager::StopAllSound)
        .Method("PlayMusic", &AudioManager::PlayMusic)
        .Method("StopMusic", &AudioManager::StopMusic)
        .Method("PlayLastMusic", &AudioManager::PlayLastMusic)
        .Method("SetMusicVolume", &AudioManager::SetMusicVolume)
        .Method("SetSoundVolume", &AudioManager::SetSoundVolume);
}
