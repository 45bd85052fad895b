/*
 * Guards the way to `Monitor` with two flags. `InitPmon` sets the first and starts the monitor,
 * whose answer reaches `InitCallback`; that sets the second and raises the result event. The
 * remaining operations pack their arguments into a list and go through `Forward`, which looks at
 * the second flag. Nothing is queued, so whatever is called before the answer has to be called
 * again after it.
 */
#include "shell/sdk/PmonBridge.h"

#include <utility>

#include "engine/plugins/Monitor.h"
#include "shell/core/EventCenter.h"
#include "shell/core/GameLogger.h"

using namespace Engine;

// Says that a start was asked for, not that it succeeded; that is `_resultOK`.
bool PmonBridge::_isInit = false;
bool PmonBridge::_resultOK = false;

// Does not set `_isInit`, so it leaves a later `InitPmon` free to run.
void PmonBridge::EnableCrashReport() {
    if (_isInit) return;
    GameLogger::Info("Pmon crash report");
    Monitor::EnableCrashReport();
}

void PmonBridge::InitPmon(const std::string& server, const std::string& appID, const std::string& appVersion,
                          const std::string& channel, bool debugMode) {
    // The flag is set before `Start`, so a second call is turned away even while the first still
    // waits for its answer.
    if (std::exchange(_isInit, true)) return;
    GameLogger::Info("开始初始化Pmon");
    Monitor::Start({server, appID, appVersion, channel, debugMode}, InitCallback);
}

void PmonBridge::InitCallback(bool result) {
    // Set before the event is raised, so a listener can already use the bridge from its handler.
    _resultOK = result;
    if (result) {
        GameLogger::Info("初始化Pmon成功！");
    } else {
        GameLogger::LogErrorFormat("初始化Pmon失败！StateCode : {0}", Monitor::State());
    }
    EventCenter::Trigger(EVT_PMON_INIT_RESULT, {result ? 1 : 0});
}

// The operation is chosen by its text, which must be one that `Monitor` knows; the compiler cannot
// check it. The order of the values is part of the call as well.
void PmonBridge::Forward(const char* operation, const Values& args) {
    if (_resultOK) Monitor::Send(operation, args);
}

void PmonBridge::ChangeScene(const std::string& sceneName) {
    const std::string line = "Pmon change scene : " + sceneName;
    // Logged even when the monitor is not running and `Forward` drops the call.
    GameLogger::Info(line);
    if (_resultOK) GameLogger::Info(line);
    Forward("ChangeScene", {sceneName});
}

// An id given before the monitor has started is not kept. Set it again once `EVT_PMON_INIT_RESULT`
// brings 1.
void PmonBridge::SetUser(const std::string& userID) {
    Forward("SetUser", {userID});
}

void PmonBridge::SetNetworkLatency(uint32_t ms) {
    Forward("SetNetworkLatency", {ms});
}

void PmonBridge::SetQuality(int32_t quality) {
    Forward("SetQuality", {quality});
}

void PmonBridge::SetThreshold(int32_t id, int32_t value) {
    Forward("SetThreshold", {id, value});
}

// The overloads send one flat list: name, category, then each key followed by its value. "buy",
// "shop", "item", "7" goes out as four values in that order, and three pairs make eight.
void PmonBridge::AddCustomEvent(const std::string& eventName, const std::string& eventCategory) {
    Forward("AddCustomEvent", {eventName, eventCategory});
}

void PmonBridge::AddCustomEvent(const std::string& eventName, const std::string& eventCategory, const std::string& key1,
                                const std::string& value1) {
    Forward("AddCustomEvent", {eventName, eventCategory, key1, value1});
}

void PmonBridge::AddCustomEvent(const std::string& eventName, const std::string& eventCategory, const std::string& key1,
                                const std::string& value1, const std::string& key2, const std::string& value2) {
    Forward("AddCustomEvent", {eventName, eventCategory, key1, value1, key2, value2});
}

void PmonBridge::AddCustomEvent(const std::string& eventName, const std::string& eventCategory, const std::string& key1,
                                const std::string& value1, const std::string& key2, const std::string& value2,
                                const std::string& key3, const std::string& value3) {
    Forward("AddCustomEvent", {eventName, eventCategory, key1, value1, key2, value2, key3, value3});
}

// Pairs are not tracked here. If the monitor starts between the two calls, it receives `EndIgnore`
// without a `BeginIgnore`; scene loads and deep tracking behave alike.
void PmonBridge::BeginIgnore() {
    Forward("BeginIgnore");
}

void PmonBridge::EndIgnore() {
    Forward("EndIgnore");
}

void PmonBridge::BeginSceneLoad(const std::string& sceneName) {
    Forward("BeginSceneLoad", {sceneName});
}

void PmonBridge::EndSceneLoad() {
    Forward("EndSceneLoad");
}

// In the setters with a normal and a special value, the normal one goes first.
void PmonBridge::SetDataPackInterval(int32_t noramlSconds, int32_t specialSconds) {
    Forward("SetDataPackInterval", {noramlSconds, specialSconds});
}

void PmonBridge::SetUploadActive(bool normal, bool special) {
    Forward("SetUploadActive", {normal, special});
}

void PmonBridge::SetUploadMinInterval(int32_t noramlSconds, int32_t specialSconds) {
    Forward("SetUploadMinInterval", {noramlSconds, specialSconds});
}

void PmonBridge::SetStorageTimeLimit(int32_t normalMb, int32_t specialMb) {
    Forward("SetStorageTimeLimit", {normalMb, specialMb});
}

// The methods that begin with "API" send their operation without that prefix, here
// "BeginDeepTracking".
void PmonBridge::APIBeginDeepTracking() {
    Forward("BeginDeepTracking");
}

void PmonBridge::APIEndDeepTracking() {
    Forward("EndDeepTracking");
}

void PmonBridge::APISetScreenShotEnabled(bool enabled, bool exTrigger) {
    Forward("SetScreenShotEnabled", {enabled, exTrigger});
}

// The ratio goes on as given, without a range check; `exTrigger` follows as the last value, as in
// the other screenshot setters.
void PmonBridge::APISetScreenShotRatio(float ratio, bool exTrigger) {
    Forward("SetScreenShotRatio", {ratio, exTrigger});
}

void PmonBridge::APISetScreenShotInterval(int32_t interval, bool exTrigger) {
    Forward("SetScreenShotInterval", {interval, exTrigger});
}

void PmonBridge::APISetStackEnabled(bool enable) {
    Forward("SetStackEnabled", {enable});
}

void PmonBridge::APISetStackDepthLimit(int32_t depth) {
    Forward("SetStackDepthLimit", {depth});
}

void PmonBridge::APISetStackInterval(int32_t interval) {
    Forward("SetStackInterval", {interval});
}
