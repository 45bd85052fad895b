/*
 * Declares what the game may ask of a host app, with one abstract class for each area, such as
 * storage, audio or payment. The game reaches the services through the references that
 * `IMiniGamePlatform` returns, and each host supplies its own implementations. Calls with names in
 * `Sync` return straight to the caller, while others report through delegates, often one for
 * success and one for failure. The stub services call their delegates before returning, so a
 * caller must have its state ready before it makes the call.
 */
#pragma once

#include "engine/base/Bytes.h"
#include "engine/base/Delegate.h"
#include "engine/base/Value.h"
#include "shell/minigame/MiniGameRecords.h"

/// The services of a host. Any callback may be null. What a `Value` holds is up to the host. Main thread only.
namespace MiniGame::Platform {

using Callback = Engine::Delegate<void()>;
using TextCallback = Engine::Delegate<void(const std::string&)>;
using FlagCallback = Engine::Delegate<void(bool)>;
using LocationCallback = Engine::Delegate<void(float latitude, float longitude)>;
using CodeCallback = Engine::Delegate<void(int32_t code, const std::string& message)>;
using ObjectCallback = Engine::Delegate<void(const Engine::Value&)>;
using UserInfoCallback = Engine::Delegate<void(const MiniGameUserInfo&)>;
using RectCallback = Engine::Delegate<void(MiniGameMenuButtonRect)>;
using ShareCallback = Engine::Delegate<Engine::Value(const Engine::Value&)>;

/// One sound in the host. Times are seconds.
class IMinigameAudioContext {
public:
    virtual ~IMinigameAudioContext() = default;

    // Returned by value, so the caller's text does not follow a later `SetSrc`.
    virtual std::string src() const = 0;
    virtual void SetSrc(const std::string& value) = 0;
    virtual bool loop() const = 0;
    virtual void SetLoop(bool value) = 0;
    virtual float volume() const = 0;
    virtual void SetVolume(float value) = 0;
    // May be 0, as it is in the stub, so a progress computed as `currentTime() / duration()` needs
    // a check first.
    virtual float duration() const = 0;
    virtual float currentTime() const = 0;
    // The stub reports true even after `Play`, so a loop that waits for false would not end there.
    virtual bool paused() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void Seek(float position) = 0;
    // Separate from the C++ destructor: the object itself lives on while a shared pointer holds
    // it.
    virtual void Destroy() = 0;
    // The callback can run during registration, as in the stub, so whatever it uses must be set up
    // beforehand.
    virtual void OnCanplay(Callback callback) = 0;
    virtual void OnEnded(Callback callback) = 0;
    virtual void OnError(CodeCallback callback) = 0;
    virtual void OnStop(Callback callback) = 0;
};

class IMiniGameSystemInfo {
public:
    virtual ~IMiniGameSystemInfo() = default;

    // A snapshot by value. Fields that a host leaves alone keep their defaults, so `pixelRatio`
    // can be 0 and must be checked before dividing by it.
    virtual MiniGameSystemInfo GetSystemInfoSync() = 0;
    virtual MiniGameLaunchOptions GetLaunchOptionsSync() = 0;
    virtual std::string GetUserDataPath() = 0;
    virtual std::string GetPlatform() = 0;
    virtual void SetKeepScreenOn() = 0;
};

class IMiniGameLifecycle {
public:
    virtual ~IMiniGameLifecycle() = default;

    // The callback carries no result, so it tells the caller that the step is over but not how it
    // went.
    virtual void InitSDK(Callback onComplete) = 0;
    virtual void OnShow(ObjectCallback callback) = 0;
    virtual void OnHide(Callback callback) = 0;
    // The handler to remove is given as a delegate, so a subscriber has to keep the one it passed
    // to `OnShow`. `OffHide` works likewise with `OnHide`.
    virtual void OffShow(ObjectCallback callback) = 0;
    virtual void OffHide(Callback callback) = 0;
    virtual void ExitMiniProgram() = 0;
};

// Each value type has its own pair of calls, and there is no query for whether a key exists.
class IMiniGameStorage {
public:
    virtual ~IMiniGameStorage() = default;

    virtual void StorageSetIntSync(const std::string& key, int32_t value) = 0;
    virtual void StorageSetStringSync(const std::string& key, const std::string& value) = 0;
    virtual void StorageSetFloatSync(const std::string& key, float value) = 0;
    virtual int32_t StorageGetIntSync(const std::string& key, int32_t defaultValue) = 0;
    virtual std::string StorageGetStringSync(const std::string& key, const std::string& defaultValue) = 0;
    virtual float StorageGetFloatSync(const std::string& key, float defaultValue) = 0;
    virtual void StorageDeleteAllSync() = 0;
    virtual void StorageDeleteKeySync(const std::string& key) = 0;
};

class IMiniGameFileSystem {
public:
    virtual ~IMiniGameFileSystem() = default;

    virtual bool AccessSync(const std::string& path) = 0;
    // The optional keeps a failed read apart from a file with no bytes, so test it before using
    // the contents.
    virtual std::optional<Engine::Bytes> ReadFileSync(const std::string& path) = 0;
    // Writing and deleting return nothing, so a caller that has to know the outcome must check
    // afterwards, for instance with `AccessSync`.
    virtual void WriteFileSync(const std::string& path, Engine::ByteView data) = 0;
    virtual void WriteFileSync(const std::string& path, const std::string& data) = 0;
    virtual void MkdirSync(const std::string& dirPath, bool recursive) = 0;
    virtual std::vector<std::string> ReaddirSync(const std::string& dirPath) = 0;
    virtual void UnlinkSync(const std::string& path) = 0;
    virtual void RmdirSync(const std::string& dirPath) = 0;
};

// Offers two ways to play: a context object with its own controls, or sounds and music addressed
// by event name.
class IMiniGameAudio {
public:
    virtual ~IMiniGameAudio() = default;

    // Hosts differ here, so ask before relying on a changed playback rate. The same holds for time
    // updates below.
    virtual bool SupportsPlaybackRate() const = 0;
    virtual bool SupportsTimeUpdate() const = 0;
    virtual void SetInnerAudioOption(const Engine::Value& options) = 0;
    // The caller shares ownership of the context. Default options mean no loop and full volume
    // (1).
    virtual std::shared_ptr<IMinigameAudioContext> CreateInnerAudioContext(const InnerAudioContextOptions& options) = 0;
    // No handle comes back and `StopSound` takes only the name, so two plays of one event cannot
    // be stopped separately.
    virtual void PlaySound(const std::string& soundEvent, bool isLoop) = 0;
    virtual void StopSound(const std::string& soundEvent) = 0;
    virtual void StopAllSound() = 0;
    virtual void PlayMusic(const std::string& soundEvent) = 0;
    virtual void StopMusic(const std::string& soundEvent) = 0;
    virtual void SetMusicVolume(float value) = 0;
    virtual void SetSoundVolume(float value) = 0;
    // Takes no name, so remembering which piece was last is left to the implementation.
    virtual void PlayLastMusic() = 0;
};

/// A request succeeds with the text of the response, and a download with the path of its file.
class IMiniGameNetwork {
public:
    virtual ~IMiniGameNetwork() = default;

    // The two callbacks have the same type and stand before the method and data, so swapping them
    // compiles without a complaint.
    virtual void Request(const std::string& url, TextCallback success, TextCallback fail, const std::string& method,
                         const std::string& data) = 0;
    // Nothing is returned to cancel or follow the download; its outcome arrives only through the
    // callbacks.
    virtual void DownloadFile(const std::string& url, TextCallback success, TextCallback fail) = 0;
};

class IMiniGameUI {
public:
    virtual ~IMiniGameUI() = default;

    virtual void ShowToast(const std::string& title, int32_t duration) = 0;
    virtual void HideToast() = 0;
    // `confirm` and `cancel` share a type, so their order matters. The stub calls `confirm` before
    // this returns.
    virtual void ShowModal(const std::string& title, const std::string& content, Callback confirm, Callback cancel) = 0;
    virtual void ShowLoading(const std::string& title) = 0;
    virtual void HideLoading() = 0;
    // The stub calls neither callback, so a layout must have a fallback and not wait for the
    // answer.
    virtual void GetMenuButtonBoundingClientRect(RectCallback success, TextCallback fail) = 0;
};

class IMiniGameShare {
public:
    virtual ~IMiniGameShare() = default;

    virtual void ShowShareMenu() = 0;
    virtual void HideShareMenu() = 0;
    virtual void ShareAppMessage(const Engine::Value& options, Callback success, TextCallback fail) = 0;
    // The one delegate type here that returns a value: the handler gets a value from the host and
    // answers with another.
    virtual void OnShareAppMessage(ShareCallback callback) = 0;
    // Takes no delegate, unlike `OffShow`, so it cannot single out one handler.
    virtual void OffShareAppMessage() = 0;
};

class IMiniGameDevice {
public:
    virtual ~IMiniGameDevice() = default;

    virtual void GetClipboardData(TextCallback success, TextCallback fail) = 0;
    virtual void SetClipboardData(const std::string& data) = 0;
    virtual void VibrateShort() = 0;
    virtual void VibrateLong() = 0;
    // The type arrives as free text, "unknown" in the stub, so code that branches on it needs a
    // default case.
    virtual void GetNetworkType(TextCallback success, TextCallback fail) = 0;
    // Latitude comes first. Both are floats, so a handler with them reversed still compiles.
    virtual void GetLocation(LocationCallback success, TextCallback fail) = 0;
};

class IMiniGameUser {
public:
    virtual ~IMiniGameUser() = default;

    // Failure carries a `Value` here, not a text as in the two calls below, so a shared text
    // handler does not fit.
    virtual void Login(ObjectCallback success, ObjectCallback fail) = 0;
    // Three outcomes are possible: success with true, success with false, and failure. A call to
    // `success` alone does not mean that the session is valid.
    virtual void CheckSession(FlagCallback success, TextCallback fail) = 0;
    virtual void GetUserInfo(UserInfoCallback success, TextCallback fail) = 0;
};

class IMiniGamePay {
public:
    virtual ~IMiniGamePay() = default;

    // One callback serves success and failure alike, so the handler must look at the code. The
    // four leading arguments are all texts, the price included, and the compiler will not notice a
    // wrong order.
    virtual void Pay(const std::string& productId, const std::string& orderId, const std::string& price,
                     const std::string& productName, CodeCallback callback) = 0;
};

/// The game's icon on the home screen. `complete` follows `success` or `fail`.
class IMiniGameShortcut {
public:
    virtual ~IMiniGameShortcut() = default;

    virtual void CheckSupportShortcut(TextCallback success, TextCallback fail, TextCallback complete) = 0;
    // The five leading arguments are all texts, so their order needs care. Deleting, updating and
    // querying take the same list in the same order.
    virtual void AddShortcut(const std::string& id, const std::string& label, const std::string& icon,
                             const std::string& target, const std::string& widgetProviderId, int32_t shotcutType,
                             bool interceptSuccess, TextCallback success, TextCallback fail, TextCallback complete) = 0;
    virtual void DeleteShortcut(const std::string& id, const std::string& label, const std::string& icon,
                                const std::string& target, const std::string& widgetProviderId, int32_t shotcutType,
                                bool interceptSuccess, TextCallback success, TextCallback fail,
                                TextCallback complete) = 0;
    virtual void UpdateShortcut(const std::string& id, const std::string& label, const std::string& icon,
                                const std::string& target, const std::string& widgetProviderId, int32_t shotcutType,
                                bool interceptSuccess, TextCallback success, TextCallback fail,
                                TextCallback complete) = 0;
    virtual void QueryShortcut(const std::string& id, const std::string& label, const std::string& icon,
                               const std::string& target, const std::string& widgetProviderId, int32_t shotcutType,
                               bool interceptSuccess, TextCallback success, TextCallback fail,
                               TextCallback complete) = 0;
};

/// The game's entry on the host's pull-down page.
class IMiniGameSecondFloor {
public:
    virtual ~IMiniGameSecondFloor() = default;

    // Returns its numbers directly and has no failure callback, so check the size before indexing.
    virtual std::vector<int32_t> FetchSecondFloorIconOption(const std::string& channelId) = 0;
    virtual void UpdateSecondFloorChanel(const std::string& channelId, const std::string& pageCid, int32_t status,
                                         Callback success, TextCallback fail) = 0;
};

class IMiniGameAnalytics {
public:
    virtual ~IMiniGameAnalytics() = default;

    virtual void LXAnalytics() = 0;
};

}  // namespace MiniGame::Platform
