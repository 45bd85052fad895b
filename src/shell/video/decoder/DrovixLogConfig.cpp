/*
 * Filters the decoder's log messages by module before they reach the engine's log. The setters
 * store flags in one shared array of atomics. Log, LogWarning and LogError differ only in level
 * and all pass through Write, which asks ShouldLog on each message, so a changed switch takes
 * effect with the next one.
 */
#include "shell/video/decoder/DrovixLogConfig.h"

#include <fmt/format.h>

#include <atomic>

#include "engine/base/Log.h"

using Engine::LogLevel;

namespace {

// All is both the index of the overall switch and the number of named modules, so a new module
// goes before it, at the same place as its name in ModuleNames.
enum Switch { WorkerManager, WorkerVideo, WorkerDecoder, SoftwareDecoder, VideoDecoder, All, SwitchCount };

constexpr std::string_view ModuleNames[All] = {"WorkerManager", "WorkerVideo", "WorkerDecoder", "SoftwareDecoder",
                                               "VideoDecoder"};

// Static storage starts them all as false. Each is atomic alone; no lock spans several.
std::atomic<bool> switches[SwitchCount];

void Write(LogLevel level, std::string_view module, std::string_view message) {
    if (DrovixLogConfig::ShouldLog(module)) Engine::Log::Write(level, fmt::format("[Drovix{}] {}", module, message));
}

}  // namespace

bool DrovixLogConfig::EnableWorkerManagerLog() {
    return switches[WorkerManager];
}

void DrovixLogConfig::SetEnableWorkerManagerLog(bool enable) {
    switches[WorkerManager] = enable;
}

bool DrovixLogConfig::EnableWorkerVideoLog() {
    return switches[WorkerVideo];
}

void DrovixLogConfig::SetEnableWorkerVideoLog(bool enable) {
    switches[WorkerVideo] = enable;
}

bool DrovixLogConfig::EnableWorkerDecoderLog() {
    return switches[WorkerDecoder];
}

void DrovixLogConfig::SetEnableWorkerDecoderLog(bool enable) {
    switches[WorkerDecoder] = enable;
}

bool DrovixLogConfig::EnableSoftwareDecoderLog() {
    return switches[SoftwareDecoder];
}

void DrovixLogConfig::SetEnableSoftwareDecoderLog(bool enable) {
    switches[SoftwareDecoder] = enable;
}

bool DrovixLogConfig::EnableVideoDecoderLog() {
    return switches[VideoDecoder];
}

void DrovixLogConfig::SetEnableVideoDecoderLog(bool enable) {
    switches[VideoDecoder] = enable;
}

bool DrovixLogConfig::EnableAllLog() {
    return switches[All];
}

void DrovixLogConfig::SetEnableAllLog(bool enable) {
    switches[All] = enable;
}

// The modules' own switches stay as they are, so SetEnableAllLog(false) brings back the earlier
// selection.
void DrovixLogConfig::EnableAll() {
    SetEnableAllLog(true);
}

void DrovixLogConfig::DisableAll() {
    for (auto& enabled : switches) {
        enabled = false;
    }
}

// Names must match exactly, case included. "StreamDownload" is not in the table, so only the
// overall switch decides for it.
bool DrovixLogConfig::ShouldLog(std::string_view module) {
    for (int i = 0; i < All; ++i) {
        if (switches[i] && module == ModuleNames[i]) return true;
    }
    return switches[All];
}

void DrovixLogConfig::Log(std::string_view module, std::string_view message) {
    Write(LogLevel::Info, module, message);
}

void DrovixLogConfig::LogWarning(std::string_view module, std::string_view message) {
    Write(LogLevel::Warning, module, message);
}

void DrovixLogConfig::LogError(std::string_view module, std::string_view message) {
    Write(LogLevel::Error, module, message);
}

// Bypasses Write, so the prefix format is repeated here and must be changed in both places.
void DrovixLogConfig::LogRefusal(std::string_view module, std::string_view message) {
    // A player tries a few frames before it gives up, and each would say so.
    Engine::Log::WriteCounted(LogLevel::Warning, fmt::format("[Drovix{}] {}", module, message));
}
