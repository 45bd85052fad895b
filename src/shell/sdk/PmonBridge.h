#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Value.h"

/// The game logic's way to the performance monitor. Until the monitor has started, and for good once that has failed,
/// calls are dropped in silence. Main thread only.
class PmonBridge {
public:
    /// Raised once, with 1 when the monitor has started and 0 when it could not.
    static constexpr const char* EVT_PMON_INIT_RESULT = "EVT_PMON_INIT_RESULT";

    /// Counts only before `InitPmon`.
    static void EnableCrashReport();

    /// Only the first call counts, whatever comes of it.
    static void InitPmon(const std::string& server, const std::string& appID, const std::string& appVersion,
                         const std::string& channel, bool debugMode = false);

    static void ChangeScene(const std::string& sceneName);
    static void SetUser(const std::string& userID);
    static void SetNetworkLatency(uint32_t ms);
    static void SetQuality(int32_t quality);
    static void SetThreshold(int32_t id, int32_t value);

    static void AddCustomEvent(const std::string& eventName, const std::string& eventCategory);
    static void AddCustomEvent(const std::string& eventName, const std::string& eventCategory, const std::string& key1,
                               const std::string& value1);
    static void AddCustomEvent(const std::string& eventName, const std::string& eventCategory, const std::string& key1,
                               const std::string& value1, const std::string& key2, const std::string& value2);
    static void AddCustomEvent(const std::string& eventName, const std::string& eventCategory, const std::string& key1,
                               const std::string& value1, const std::string& key2, const std::string& value2,
                               const std::string& key3, const std::string& value3);

    static void BeginIgnore();
    static void EndIgnore();
    static void BeginSceneLoad(const std::string& sceneName);
    static void EndSceneLoad();

    static void SetDataPackInterval(int32_t noramlSconds, int32_t specialSconds);
    static void SetUploadActive(bool normal, bool special);
    static void SetUploadMinInterval(int32_t noramlSconds, int32_t specialSconds);
    static void SetStorageTimeLimit(int32_t normalMb, int32_t specialMb);

    static void APIBeginDeepTracking();
    static void APIEndDeepTracking();
    static void APISetScreenShotEnabled(bool enabled, bool exTrigger);
    static void APISetScreenShotRatio(float ratio, bool exTrigger);
    static void APISetScreenShotInterval(int32_t interval, bool exTrigger);
    static void APISetStackEnabled(bool enable);
    static void APISetStackDepthLimit(int32_t depth);
    static void APISetStackInterval(int32_t interval);

private:
    static void InitCallback(bool result);
    static void Forward(const char* operation, const Engine::Values& args = {});

    static bool _isInit;
    static bool _resultOK;
};
