#pragma once

#include <optional>

#include "engine/assets/ClearCacheOperation.h"
#include "shell/boot/BootState.h"

// The five states that bring the packages up to date, in the order of the road.

/// Settles each package's version, `Global::resourceVer` or else the server's, and fetches its manifest.
class FsmUpdateManifest final : public BootState {
public:
    FsmUpdateManifest() : BootState("FsmUpdateManifest") {}

    void OnEnter() override;

private:
    Engine::Routine UpdateManifest();
};

/// Checks the free storage against all that is missing, and makes the downloaders for what the game needs to start.
class FsmCreateDownloader final : public BootState {
public:
    FsmCreateDownloader() : BootState("FsmCreateDownloader") {}

    void OnEnter() override;

    /// Whether more than that many bytes are free. When the SDK cannot tell, the download gets its chance.
    static bool CheckMobileStorageSpaceEnough(int64_t totalDownloadSize);

private:
    void CreateDownloader();
};

/// Runs the fish package's downloader, and then the raw package's.
class FsmDownloadWebFiles final : public BootState {
public:
    FsmDownloadWebFiles() : BootState("FsmDownloadWebFiles") {}

    void OnEnter() override;

private:
    Engine::Routine Download();
};

/// Only reports that the files are there.
class FsmResourceDone final : public BootState {
public:
    FsmResourceDone() : BootState("FsmResourceDone") {}

    void OnEnter() override;
};

/// Deletes the cached bundles that the fish package no longer uses. A failure does not stop the road.
class FsmClearUnusedFiles final : public BootState {
public:
    FsmClearUnusedFiles() : BootState("FsmClearUnusedFiles") {}

    void OnEnter() override;
    void OnUpdate() override;

private:
    Engine::Routine ClearUnusedFiles();

    std::optional<Engine::ClearCacheOperation> _op;
    int _lastProgress = -1;  ///< The per cent sent last.
};
