/*
 * Times downloads from a content host that runs in this process, next to a bare libcurl loop that
 * serves as the yardstick. Each benchmark first publishes its files as version "1", then fetches
 * them, either through a `Client` or through `FetchBare`. `Finish` drives the client's
 * asynchronous steps by running frames on the calling thread, so a task is noticed as done only
 * between two frames. Publishing and client set-up stay outside the measured time.
 */
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <list>

#include "engine/scene/Frame.h"
#include "hosting/ContentHost.h"
#include "support/PeakMemory.h"

using namespace Engine;
using namespace Support;
namespace fs = std::filesystem;

namespace {

constexpr int FileCount = 1000;
// 262,144 bytes, so the thousand files come to about 262 MB for each iteration.
constexpr int FileBytes = 256 << 10;
// Used by the package's downloader and by the bare loop, so that both have the same number of
// transfers in flight and their times can be compared.
constexpr int Concurrency = 10;
constexpr const char* RawPackage = R"({"packages": [{"name": "Raw", "raw": true}]})";

/// Steps frames at 60 a second until the task is done.
void Finish(const Task<OperationResult>& task) {
    const auto frameTime = std::chrono::microseconds(1'000'000 / 60);
    // The deadlines are absolute, each 16,666 microseconds after the last. A slow frame therefore
    // does not push the later ones back: `sleep_until` returns at once until the loop has caught
    // up. A task that is already done steps no frame.
    for (auto next = std::chrono::steady_clock::now(); !task.IsDone(); Frame::Step(1.0 / 60)) {
        std::this_thread::sleep_until(next += frameTime);
    }
    if (!task.Result().Succeeded()) throw IoError(task.Result().Error);
}

/// A package at the host's version "1", with an empty cache.
struct Client {
    explicit Client(const ContentHost& host) {
        // Comes before the package is initialized, so that it starts on this client's own empty
        // folder.
        Paths::SetData(Data.Path());
        Finish(Package->InitializeAsync(host.HostMode()));
        Finish(Package->UpdatePackageManifestAsync("1"));
    }

    void DownloadAll() const {
        const auto downloader = Package->CreateResourceDownloader({.Concurrency = Concurrency});
        Finish(downloader->BeginDownload());
    }

    // Declared before the package so that it is destroyed after it: the client lets go of the
    // package before the folder goes.
    TempFolder Data;
    std::shared_ptr<ResourcePackage> Package = std::make_shared<ResourcePackage>("Raw");
};

void PublishManyFiles(const ContentHost& host) {
    host.Write("packages.json", RawPackage);
    for (int i = 0; i < FileCount; ++i) {
        host.Write(fmt::format("Raw/{}.bin", i), Noise(FileBytes, i));
    }
    host.Publish("1");
}

/// Many files from loopback into an empty cache, verified, while frames run.
void Download(benchmark::State& state) {
    const ContentHost host;
    PublishManyFiles(host);
    for (auto _ : state) {
        // A new client for each iteration gives each an empty cache. It is built before the clock
        // starts and destroyed after the time is recorded, so neither counts.
        const Client client(host);
        const auto start = std::chrono::steady_clock::now();
        client.DownloadAll();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(Download)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Members are destroyed in reverse order, so the libcurl handle goes before the file that it
// writes to is closed.
struct BareTransfer {
    CHandle<FILE, fclose> File;
    CHandle<CURL, curl_easy_cleanup> Easy{curl_easy_init()};
};

void FetchBare(const std::string& root, std::vector<std::string> names, const Path& folder) {
    const CHandle<CURLM, curl_multi_cleanup> multi(curl_multi_init());
    std::list<BareTransfer> running;
    while (!names.empty() || !running.empty()) {
        // Tops the running transfers up to ten, taking names from the back. The name is popped
        // only after the body has run, so `names.back()` stays valid throughout it.
        for (; !names.empty() && running.size() < Concurrency; names.pop_back()) {
            BareTransfer& transfer = running.emplace_back();
            transfer.File.reset(fopen((folder / names.back()).c_str(), "wb"));
            curl_easy_setopt(transfer.Easy.get(), CURLOPT_URL, (root + names.back()).c_str());
            // Without this, an HTTP error page would be stored as if it were the file. With it, a
            // status of 400 or more becomes a failed result, which throws below.
            curl_easy_setopt(transfer.Easy.get(), CURLOPT_FAILONERROR, 1L);
            // No write function is set, so libcurl's default one writes straight to this file.
            curl_easy_setopt(transfer.Easy.get(), CURLOPT_WRITEDATA, transfer.File.get());
            curl_multi_add_handle(multi.get(), transfer.Easy.get());
        }
        // Takes the number of running transfers and then that of queued messages. Neither is used:
        // the loop ends by `names` and `running`.
        int count = 0;
        curl_multi_poll(multi.get(), nullptr, 0, 1000, nullptr);
        curl_multi_perform(multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(multi.get(), &count)) {
            if (message->data.result != CURLE_OK) throw IoError(curl_easy_strerror(message->data.result));
            // Copied first, because the message is no longer valid once its handle has been
            // removed. The handle must leave the multi handle before `remove_if` destroys it.
            CURL* done = message->easy_handle;
            curl_multi_remove_handle(multi.get(), done);
            running.remove_if([&](const BareTransfer& transfer) { return transfer.Easy.get() == done; });
        }
    }
}

/// The same files with bare libcurl, unchecked. `Download` should take at most twice as long.
void DownloadFloor(benchmark::State& state) {
    ContentHost host;
    PublishManyFiles(host);
    std::vector<std::string> names = NamesIn(host.Options.Packages);
    std::erase_if(names, [](const std::string& name) { return !name.ends_with(".bin"); });
    for (auto _ : state) {
        const TempFolder folder;
        const auto start = std::chrono::steady_clock::now();
        // The names are passed as a copy, which `FetchBare` empties, so the next iteration has the
        // full list again.
        FetchBare(host.Server().Url("/kpl/release/main/android/"), names, folder.Path());
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(DownloadFloor)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

/// One file of 500 MB. Peak memory, the server's included, should rise by less than 32 MB.
void DownloadLargeFile(benchmark::State& state) {
    const ContentHost host;
    host.Write("packages.json", RawPackage);
    host.Write("Raw/large.bin", "");
    // Growing the file on disk keeps its 500 MB out of this process's memory.
    fs::resize_file(host.ContentFolder() / "Raw/large.bin", 500'000'000);
    host.Publish("1");
    const Client client(host);

    // Publishing and client set-up have had their own peak by now. The reset drops it, so that
    // only the download counts: 80 MB here and 100 MB afterwards would be reported as 20.
    ResetPeakMemory();
    const double before = PeakMegabytes();
    for (auto _ : state) {
        client.DownloadAll();
    }
    state.counters["PeakRiseMB"] = PeakMegabytes() - before;
}
// The client is made once, outside the loop, so only a first iteration starts with an empty cache.
BENCHMARK(DownloadLargeFile)->UseRealTime()->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
