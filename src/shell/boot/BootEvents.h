#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/DownloadRecords.h"
#include "engine/kit/MessageBus.h"

// The states, the window, the panels and the manager of the boot road never call each other: they send these.
// The listeners have run when `SendEvent` returns. Main thread only.

/// Gives a message without fields its `SendEvent`.
template <class Message>
struct PlainBootMessage : Engine::IEventMessage {
    static void SendEvent() { Engine::MessageBus::Send(Message()); }
};

struct PrivacyEventDefine {
    /// The user has agreed to no version yet, or the current one could not be fetched.
    struct ShowNormalPrivacy final : Engine::IEventMessage {
        std::string PrivacyVersion;
        static void SendEvent(std::string privacyVersion);
    };

    /// The agreement has changed since the user agreed to it.
    struct ShowUpdatePrivacy final : Engine::IEventMessage {
        std::string PrivacyVersion;
        static void SendEvent(std::string privacyVersion);
    };

    struct UserAgreePrivacy final : PlainBootMessage<UserAgreePrivacy> {};
};

struct ResourceEventDefine {
    struct StepsChange final : Engine::IEventMessage {
        std::string CurrentNode;  ///< The name of the state entered.
        static void SendEvent(std::string currentNode);
    };

    struct FoundNewApp final : Engine::IEventMessage {
        bool ForceInstall = false;
        std::string InstallURL;
        static void SendEvent(bool forceInstall, std::string installURL);
    };

    struct InitializeFailed final : PlainBootMessage<InitializeFailed> {};
    struct VersionUpdateFailed final : PlainBootMessage<VersionUpdateFailed> {};
    struct ManifestUpdateFailed final : PlainBootMessage<ManifestUpdateFailed> {};

    struct FoundUpdateFiles final : Engine::IEventMessage {
        int TotalCount = 0;
        int64_t TotalSizeBytes = 0;
        static void SendEvent(int totalCount, int64_t totalSizeBytes);
    };

    /// The counts are those of the running downloader, so they start again with each package.
    struct DownloadProgress final : Engine::IEventMessage {
        int TotalDownloadCount = 0;
        int CurrentDownloadCount = 0;
        int64_t TotalDownloadSizeBytes = 0;
        int64_t CurrentDownloadSizeBytes = 0;
        static void SendEvent(const Engine::DownloadUpdateData& updateData);
    };

    /// Once for each file that has failed.
    struct WebFileDownloadFailed final : Engine::IEventMessage {
        std::string FileName;
        std::string Error;
        static void SendEvent(const Engine::DownloadErrorData& errorData);
    };

    struct ClearCacheProgress final : Engine::IEventMessage {
        int Progress = 0;  ///< Per cent.
        static void SendEvent(int progress);
    };

    struct LowStorageSpace final : PlainBootMessage<LowStorageSpace> {};

    // The user's answers, which move the boot road on.
    struct UserTryInitialize final : PlainBootMessage<UserTryInitialize> {};
    struct UserBeginDownloadWebFiles final : PlainBootMessage<UserBeginDownloadWebFiles> {};
    struct UserTryUpdateManifest final : PlainBootMessage<UserTryUpdateManifest> {};
    struct UserTryDownloadWebFiles final : PlainBootMessage<UserTryDownloadWebFiles> {};
};
