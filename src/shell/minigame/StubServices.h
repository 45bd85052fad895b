/*
 * Answers service calls locally, so that game code can run without a host app. A call returns a
 * fixed value, calls a delegate at once through `Answer`, or does nothing. Since delegates run
 * inside the call, state that a caller sets afterwards is not yet there when its callback runs.
 * Only the audio context has fields; the services themselves hold no state.
 */
#pragma once

#include "engine/base/Files.h"
#include "shell/minigame/MiniGameServices.h"

/// Services without a host. What needs one fails with "Stub", and the rest succeeds with neutral values and keeps
/// nothing. A callback is called before the operation returns, or never.
namespace MiniGame::Platform::Stub {

// Converts to the `std::string` that the failure delegates take; payment passes it as its message.
constexpr const char* Refusal = "Stub";

// The null test lives here so that the services can pass on whatever delegate they were given. The
// pack may be empty, as for a plain `Callback`, and values convert to the delegate's parameter
// types on the call.
void Answer(const auto& callback, const auto&... values) {
    if (callback) callback(values...);
}

// Remembers its settings but plays nothing: no time passes, and the playback calls leave the
// fields unchanged.
class StubAudioContext final : public IMinigameAudioContext {
public:
    std::string src() const override { return _src; }
    void SetSrc(const std::string& value) override { _src = value; }
    bool loop() const override { return _loop; }
    void SetLoop(bool value) override { _loop = value; }
    float volume() const override { return _volume; }
    void SetVolume(float value) override { _volume = value; }
    float duration() const override { return 0; }
    float currentTime() const override { return _currentTime; }
    // Not part of the interface, so it cannot be called through the pointer that
    // `CreateInnerAudioContext` returns. Nothing else moves `_currentTime`, not even `Seek`.
    void SetCurrentTime(float value) { _currentTime = value; }
    bool paused() const override { return true; }
    void Play() override {}
    void Pause() override {}
    void Stop() override {}
    void Seek(float) override {}
    void Destroy() override {}
    // Runs the callback during registration and does not store it, so it fires once for each
    // registration, whether or not a source is set.
    void OnCanplay(Callback callback) override { Answer(callback); }
    // Dropped, as nothing plays to an end. A sequence that moves on only from this callback stops
    // here.
    void OnEnded(Callback) override {}
    void OnError(CodeCallback) override {}
    void OnStop(Callback) override {}

private:
    std::string _src;
    bool _loop = false;
    // Volume and loop start with the same values as the defaults of `InnerAudioContextOptions`.
    float _volume = 1;
    float _currentTime = 0;
};

class StubSystemInfo final : public IMiniGameSystemInfo {
public:
    MiniGameSystemInfo GetSystemInfoSync() override {
        // The window fills the whole screen in portrait. Fields not named keep their defaults: the
        // other texts are null, and `pixelRatio` and `statusBarHeight` are 0.
        return {.platform = "stub", .screenWidth = 720, .screenHeight = 1280, .windowWidth = 720, .windowHeight = 1280};
    }
    // `referrerInfo` and `innerSource` are left null, so readers have to test them.
    MiniGameLaunchOptions GetLaunchOptionsSync() override { return {.query = "", .scene = "0"}; }
    std::string GetUserDataPath() override { return Engine::Paths::StreamingAssets().string(); }
    std::string GetPlatform() override { return "Orvex"; }
    void SetKeepScreenOn() override {}
};

class StubLifecycle final : public IMiniGameLifecycle {
public:
    // Completes at once, so a start-up that waits for the SDK carries on.
    void InitSDK(Callback onComplete) override { Answer(onComplete); }
    // Show and hide handlers are dropped, which leaves the `Off` calls nothing to remove.
    void OnShow(ObjectCallback) override {}
    void OnHide(Callback) override {}
    void OffShow(ObjectCallback) override {}
    void OffHide(Callback) override {}
    void ExitMiniProgram() override {}
};

class StubStorage final : public IMiniGameStorage {
public:
    void StorageSetIntSync(const std::string&, int32_t) override {}
    void StorageSetStringSync(const std::string&, const std::string&) override {}
    void StorageSetFloatSync(const std::string&, float) override {}
    int32_t StorageGetIntSync(const std::string&, int32_t) override { return 0; }
    std::string StorageGetStringSync(const std::string&, const std::string&) override { return ""; }
    float StorageGetFloatSync(const std::string&, float) override { return 0; }
    void StorageDeleteAllSync() override {}
    void StorageDeleteKeySync(const std::string&) override {}
};

class StubFileSystem final : public IMiniGameFileSystem {
public:
    // False for all paths, in step with the null read and the empty listing below: the file system
    // looks empty even after a write.
    bool AccessSync(const std::string&) override { return false; }
    std::optional<Engine::Bytes> ReadFileSync(const std::string&) override { return std::nullopt; }
    void WriteFileSync(const std::string&, Engine::ByteView) override {}
    void WriteFileSync(const std::string&, const std::string&) override {}
    void MkdirSync(const std::string&, bool) override {}
    std::vector<std::string> ReaddirSync(const std::string&) override { return {}; }
    void UnlinkSync(const std::string&) override {}
    void RmdirSync(const std::string&) override {}
};

class StubAudio final : public IMiniGameAudio {
public:
    bool SupportsPlaybackRate() const override { return false; }
    bool SupportsTimeUpdate() const override { return false; }
    void SetInnerAudioOption(const Engine::Value&) override {}
    std::shared_ptr<IMinigameAudioContext> CreateInnerAudioContext(const InnerAudioContextOptions&) override {
        // Each call makes a new context. The options are not read, so it starts from its own
        // defaults.
        return std::make_shared<StubAudioContext>();
    }
    void PlaySound(const std::string&, bool) override {}
    void StopSound(const std::string&) override {}
    void StopAllSound() override {}
    void PlayMusic(const std::string&) override {}
    void StopMusic(const std::string&) override {}
    void SetMusicVolume(float) override {}
    void SetSoundVolume(float) override {}
    void PlayLastMusic() override {}
};

class StubNetwork final : public IMiniGameNetwork {
public:
    void Request(const std::string&, TextCallback, TextCallback fail, const std::string&, const std::string&) override {
        // Fails before `Request` returns. A handler that retries straight away comes back in here
        // and nests one level deeper each time.
        Answer(fail, Refusal);
    }
    void DownloadFile(const std::string&, TextCallback, TextCallback fail) override { Answer(fail, Refusal); }
};

class StubUI final : public IMiniGameUI {
public:
    void ShowToast(const std::string&, int32_t) override {}
    void HideToast() override {}
    // Acts as if the player had agreed, so the confirmed action runs before this returns and
    // `cancel` is not called.
    void ShowModal(const std::string&, const std::string&, Callback confirm, Callback) override { Answer(confirm); }
    void ShowLoading(const std::string&) override {}
    void HideLoading() override {}
    void GetMenuButtonBoundingClientRect(RectCallback, TextCallback) override {}
};

class StubShare final : public IMiniGameShare {
public:
    void ShowShareMenu() override {}
    void HideShareMenu() override {}
    void ShareAppMessage(const Engine::Value&, Callback, TextCallback fail) override { Answer(fail, Refusal); }
    // The handler is dropped, so the game is not asked here for something to share.
    void OnShareAppMessage(ShareCallback) override {}
    void OffShareAppMessage() override {}
};

class StubDevice final : public IMiniGameDevice {
public:
    void GetClipboardData(TextCallback success, TextCallback) override { Answer(success, ""); }
    void SetClipboardData(const std::string&) override {}
    void VibrateShort() override {}
    void VibrateLong() override {}
    // Reported as a success, so the text reaches the same handler as a real network type would.
    void GetNetworkType(TextCallback success, TextCallback) override { Answer(success, "unknown"); }
    void GetLocation(LocationCallback, TextCallback fail) override { Answer(fail, Refusal); }
};

class StubUser final : public IMiniGameUser {
public:
    // Takes the success path; the text converts to the `Value` that the delegate expects.
    void Login(ObjectCallback success, ObjectCallback) override { Answer(success, ""); }
    // The check itself succeeds, but its answer is false even after `Login`. Code that logs in
    // again until the session holds would not finish here.
    void CheckSession(FlagCallback success, TextCallback) override { Answer(success, false); }
    // A default record, so all its texts are null and need a test before display.
    void GetUserInfo(UserInfoCallback success, TextCallback) override { Answer(success, MiniGameUserInfo()); }
};

class StubPay final : public IMiniGamePay {
public:
    void Pay(const std::string&, const std::string&, const std::string&, const std::string&,
             CodeCallback callback) override {
        // The shared callback gets the code -1 together with the refusal text, so a purchase does
        // not go through.
        Answer(callback, -1, Refusal);
    }
};

class StubShortcut final : public IMiniGameShortcut {
public:
    // This and the four calls below ignore their other arguments and go through `Succeed`, so
    // `fail` is not called.
    void CheckSupportShortcut(TextCallback success, TextCallback, TextCallback complete) override {
        Succeed(success, complete);
    }
    void AddShortcut(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                     int32_t, bool, TextCallback success, TextCallback, TextCallback complete) override {
        Succeed(success, complete);
    }
    void DeleteShortcut(const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&, int32_t, bool, TextCallback success, TextCallback,
                        TextCallback complete) override {
        Succeed(success, complete);
    }
    void UpdateShortcut(const std::string&, const std::string&, const std::string&, const std::string&,
                        const std::string&, int32_t, bool, TextCallback success, TextCallback,
                        TextCallback complete) override {
        Succeed(success, complete);
    }
    void QueryShortcut(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&, int32_t, bool, TextCallback success, TextCallback,
                       TextCallback complete) override {
        Succeed(success, complete);
    }

private:
    // Keeps the order that the interface promises, `complete` after `success`. Each is tested for
    // null on its own, so a missing `success` does not hold back `complete`.
    static void Succeed(const TextCallback& success, const TextCallback& complete) {
        Answer(success, "");
        Answer(complete, "");
    }
};

class StubSecondFloor final : public IMiniGameSecondFloor {
public:
    // Three entries whatever the channel, so indexes 0 to 2 are valid with this implementation.
    std::vector<int32_t> FetchSecondFloorIconOption(const std::string&) override { return {0, 0, 0}; }
    void UpdateSecondFloorChanel(const std::string&, const std::string&, int32_t, Callback success,
                                 TextCallback) override {
        // Reports success although no status is stored.
        Answer(success);
    }
};

class StubAnalytics final : public IMiniGameAnalytics {
public:
    void LXAnalytics() override {}
};

}  // namespace MiniGame::Platform::Stub
