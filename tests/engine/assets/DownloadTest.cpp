/*
 * Downloads packages from a local host into a cache on disk and checks what was asked for, what
 * was reported and what was left behind. Most tests open a package, make a downloader for some
 * tags and run it to its end, while the Downloads fixture can put a faulty answer in place of the
 * host's own. Requests are served and files written on other threads, but the callbacks come as
 * the test steps frames. The tests hold the server, the workers or the frames still to tell these
 * parts apart.
 */
#include <sys/resource.h>

#include <csignal>
#include <thread>

#include "PackageFixture.h"
#include "engine/assets/IncomingFile.h"
#include "engine/base/WorkerPool.h"

using namespace Engine;
using namespace Support;
using namespace testing;
using httplib::Request;
using httplib::Response;

namespace {

class Downloads : public PackageFixture {
protected:
    /// Lets `fault` answer for the files of the main root, or of both.
    void Spoil(std::function<void(Response&)> fault, std::string root = "/main/") {
        // The handler outlives this call, so it keeps copies of the fault and the root.
        host.Intercept([=](const Request& request, Response& response) {
            // Returning false leaves the request to the host's usual answer. A root of "/" is
            // found in every path, and so spoils both roots.
            if (!request.path.ends_with(".mp4") || request.path.find(root) == std::string::npos) return false;
            fault(response);
            return true;
        });
    }

    /// Promises the whole of `big`, sends half, and then does `next`.
    std::function<void(Response&)> SendHalf(std::function<void()> next) {
        return [=, this](Response& response) {
            response.set_content_provider(big.size(), "video/mp4", [=, this](size_t, size_t, httplib::DataSink& sink) {
                sink.write(big.data(), big.size() / 2);
                next();
                // Returning false breaks the answer off with half of the promised length unsent,
                // unless `next` has stalled before.
                return false;
            });
        };
    }

    /// Promises the whole of `big`, and sends two bytes of it a second.
    std::function<void(Response&)> Trickle() {
        return [this](Response& response) {
            response.set_content_provider(big.size(), "video/mp4", [this](size_t offset, size_t, auto& sink) {
                // With a timeout of 1 s a byte still arrives every half second, so a limit on
                // silence alone would never notice this server.
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                return sink.write(big.data() + offset, 1);
            });
        };
    }

    static std::function<void(Response&)> Send(std::string body) {
        return [=](Response& response) { response.set_content(body, "video/mp4"); };
    }
};

TEST_F(Downloads, FetchTheTaggedFilesOnceAndReportTheirProgress) {
    const auto package = Open("Game");
    EXPECT_EQ(package->CreateResourceDownloader({})->TotalDownloadCount(), 4);

    // No file carries the tag "unused" alone, and it adds nothing to the two files of the other
    // tags.
    const auto downloader = package->CreateResourceDownloader({"base", "lobby", "unused"}, {});
    const std::vector names{host.FileOf("Game", "hello"), host.FileOf("Game", "sign")};
    const auto bytes = file_size(host.Options.Packages / names[0]) + file_size(host.Options.Packages / names[1]);
    std::vector<std::string> begun;
    DownloadUpdateData last;
    downloader->DownloadFileBeginCallback = [&](const DownloadFileData& file) { begun.push_back(file.FileName); };
    downloader->DownloadUpdateCallback = [&](const DownloadUpdateData& progress) { last = progress; };

    EXPECT_EQ(Download(downloader).Error, "");
    EXPECT_THAT(begun, UnorderedElementsAreArray(names));
    EXPECT_THAT(host.TakeDownloads(), UnorderedElementsAreArray(names));
    EXPECT_THAT(last, FieldsAre(2, 2, bytes, bytes));
    // A package opened anew finds both files in the cache and has nothing left to fetch.
    EXPECT_EQ(Open("Game")->CreateResourceDownloader({"base", "lobby"}, {})->TotalDownloadCount(), 0);
}

TEST_F(Downloads, GoOnBetweenFramesAndKeepToTheirConcurrency) {
    for (int i = 0; i < 30; ++i) {
        host.Write(fmt::format("Raw/Base/{}.bin", i), Noise(100, i + 2));
    }
    host.Publish("2");
    const auto downloader = Open("Raw")->CreateResourceDownloader({"base"}, {.Concurrency = 3});

    std::atomic<int> asked = 0;
    std::atomic<bool> held = true;
    host.Intercept([&](const Request&, Response&) {
        ++asked;
        // Blocks the server's thread for as long as the value is true; once it is released, later
        // requests pass straight through.
        held.wait(true);
        return false;
    });
    int begun = 0;
    downloader->DownloadFileBeginCallback = [&](const DownloadFileData&) { ++begun; };
    const auto end = downloader->BeginDownload();
    EXPECT_TRUE(StepUntil([&] { return asked >= 3; }));
    // A frame gives a fourth file the chance to report its beginning, which the limit of 3 must
    // prevent.
    StepFrames();
    EXPECT_EQ(begun, 3);

    held = false;
    held.notify_all();
    // No frame is stepped in this loop, so the 30 new files and the video can only arrive if the
    // downloader goes on by itself.
    while (NamesIn(Cache("Raw")).size() < 31) {
        std::this_thread::yield();
    }
    EXPECT_EQ(Await(end).Error, "");
}

TEST_F(Downloads, TryTheOtherRootAfterAFaultAndLetNothingFaultyIntoTheCache) {
    // `big` has 300'000 bytes, so without its first byte 299'999 arrive. The noise from another
    // seed has the right length, and only a check of the content can reject it.
    const struct {
        std::function<void(Response&)> fault;
        const char* error;
    } cases[] = {
        {[](Response& response) { response.status = 404; }, "404"},
        {Send(big.substr(1)), "299999 bytes arrived"},
        {Send(big + "!"), "longer than"},
        {Send(Noise(big.size(), 2)), "does not match"},
        {SendHalf([] {}), "partial file"},
        {[this](Response&) { host.Server().Stall(); }, "Timeout"},
        {Trickle(), "Timeout"},
    };
    const auto package = Open("Raw");
    const std::string name = host.FileOf("Raw", "intro");
    const std::string main = "/kpl/release/main/android/" + name;
    const std::string fallback = "/kpl/release/fallback/android/" + name;

    for (const auto& [fault, error] : cases) {
        SCOPED_TRACE(error);
        const int timeout = error == std::string("Timeout") ? 1 : 60;  // Also for the trickle, which is as slow.
        std::vector<DownloadErrorData> failures;
        const auto doomed = package->CreateResourceDownloader({"base"}, {.Retries = 2, .TimeoutSeconds = timeout});
        doomed->DownloadErrorCallback = [&](const DownloadErrorData& failure) { failures.push_back(failure); };
        Spoil(fault, "/");
        // Empties the list, so that the check below sees only this case's requests.
        host.TakeRequests();
        EXPECT_FALSE(Download(doomed).Succeeded());
        EXPECT_THAT(failures, ElementsAre(FieldsAre(name, HasSubstr(error))));
        // Two retries make three tries, which take turns between the roots; the failure is still
        // reported once.
        EXPECT_THAT(host.TakeRequests(), ElementsAre(main, fallback, main));
        EXPECT_THAT(NamesIn(Cache("Raw")), IsEmpty());
        EXPECT_THAT(NamesIn(Cache("Raw", "incoming")), IsEmpty());

        // From here only the main root is faulty, so the fallback has to deliver the file.
        Spoil(fault);
        EXPECT_EQ(Download(package->CreateResourceDownloader({"base"}, {.TimeoutSeconds = timeout})).Error, "");
        EXPECT_TRUE(Files::ReadText(Cached("Raw", "intro")) == big);
        // Otherwise the next case would find the file in the cache and ask for nothing.
        std::filesystem::remove(Cached("Raw", "intro"));
    }
    EXPECT_EQ(log.Count("so the fallback root is tried"), 1) << "once in the process";
}

TEST_F(Downloads, BeginNoFurtherFileAfterOneHasFailed) {
    const auto downloader = Open("Game")->CreateResourceDownloader({.Concurrency = 1, .Retries = 0});
    host.Refuse(".bundle");
    EXPECT_FALSE(Download(downloader).Succeeded());
    // The package has four files, but with one at a time and no retries the first refusal ends it
    // all.
    EXPECT_THAT(host.TakeDownloads(), SizeIs(1));
}

TEST_F(Downloads, FailOnAFullDiskAndThenFetchOnlyWhatIsMissing) {
    const auto package = Open("Game");
    ASSERT_EQ(Download(package->CreateResourceDownloader({"lobby"}, {})).Error, "");

    rlimit unlimited{};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    // Only the soft limit is lowered. The hard one stays, since a process without privileges could
    // not raise it again.
    const rlimit small{100'000, unlimited.rlim_max};
    // By default this signal ends the process at the limit; ignored, it lets the write fail with
    // an error as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const OperationResult full = Download(package->CreateResourceDownloader({"base", "lobby"}, {}));
    // The limit holds for the whole process, so it is lifted before anything else is written.
    setrlimit(RLIMIT_FSIZE, &unlimited);
    EXPECT_THAT(full.Error, HasSubstr("Cannot write"));

    host.TakeRequests();
    EXPECT_EQ(Download(Open("Game")->CreateResourceDownloader({"base", "lobby"}, {})).Error, "");
    EXPECT_THAT(host.TakeDownloads(), ElementsAre(host.FileOf("Game", "big")));
}

TEST_F(Downloads, LeaveNothingWhenDroppedHalfWay) {
    auto downloader = Open("Raw")->CreateResourceDownloader({"base"}, {});
    int64_t received = 0;
    downloader->DownloadUpdateCallback = [&](const DownloadUpdateData& progress) {
        // Read the progress first: dropping the downloader may destroy this very callback, so
        // nothing captured may be used after that.
        received = progress.CurrentDownloadBytes;
        downloader = nullptr;
    };
    Spoil(SendHalf([this] { host.Server().Stall(); }));
    std::ignore = downloader->BeginDownload();

    ASSERT_TRUE(StepUntil([&] { return !downloader; }));
    // Half of the 300'000 bytes is the most that can have arrived before the server stalled.
    EXPECT_THAT(received, AllOf(Gt(0), Le(150'000)));
    EXPECT_THAT(NamesIn(Cache("Raw")), IsEmpty());
    EXPECT_THAT(NamesIn(Cache("Raw", "incoming")), IsEmpty());
}

TEST_F(Downloads, HoldLittleWhileTheDiskFallsBehindAndThenGoOn) {
    // With the video already in the cache, the byte count below is that of the large file alone.
    ASSERT_EQ(Download(Open("Raw")->CreateResourceDownloader({"base"}, {})).Error, "");
    // The size must stay well above one and a half times MaxWaitingBytes, or the upper bound below
    // would hold even if nothing kept the download back.
    const std::string large = Noise(4'000'000, 3);
    host.Write("Raw/Base/large.mp4", large);
    host.Publish("2");
    const auto downloader = Open("Raw")->CreateResourceDownloader({"base"}, {});
    int64_t received = 0;
    downloader->DownloadUpdateCallback = [&](const DownloadUpdateData& progress) {
        received = progress.CurrentDownloadBytes;
    };

    // The workers, which write the files, are busy with other work: more of it than there are workers.
    const auto busy = std::make_shared<std::atomic<bool>>(true);
    for (int i = 0; i < 16; ++i) {
        // Each job shares ownership of the flag, so it stays valid for as long as a worker waits
        // on it.
        WorkerPool::Submit([busy] { busy->wait(true); });
    }
    const auto end = downloader->BeginDownload();
    ASSERT_TRUE(StepUntil([&] { return received >= IncomingFile::MaxWaitingBytes; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // Time enough for the whole file over loopback.
    StepFrames(2);
    // Some data may still be on its way when the limit is reached, hence the half on top; the rest
    // has to wait at the server.
    EXPECT_LT(received, IncomingFile::MaxWaitingBytes * 3 / 2);

    *busy = false;
    busy->notify_all();
    EXPECT_EQ(Await(end).Error, "");
    EXPECT_TRUE(Files::ReadText(Cached("Raw", "large")) == large);
}

TEST_F(Downloads, OfOneFileByTwoDownloadersDoItNoDamage) {
    const auto package = Open("Raw");
    // At this rate 300'000 bytes take about a tenth of a second, which lets the two downloads
    // overlap. Both downloaders are made before either begins, so both count the file as missing.
    host.Options.BytesPerSecond = 3'000'000;
    const auto first = package->CreateResourceDownloader({"base"}, {});
    const auto second = package->CreateResourceDownloader({"base"}, {});
    const auto firstEnd = first->BeginDownload();
    EXPECT_EQ(Download(second).Error, "");
    EXPECT_EQ(Await(firstEnd).Error, "");
    EXPECT_TRUE(Files::ReadText(Cached("Raw", "intro")) == big);
}

TEST_F(Downloads, AtStartFindAFileOfTheWrongSizeAndSweepWhatAKillLeft) {
    ASSERT_EQ(Download(Open("Game")->CreateResourceDownloader({})).Error, "");
    // The name stays right and only the size is wrong, so opening the package has to compare sizes
    // to notice it.
    std::filesystem::resize_file(Cached("Game", "big"), 10);
    Files::Write(Cache("Game", "incoming") / "half", "of a file");

    host.TakeRequests();
    EXPECT_EQ(Download(Open("Game")->CreateResourceDownloader({})).Error, "");
    EXPECT_THAT(host.TakeDownloads(), ElementsAre(host.FileOf("Game", "big")));
    EXPECT_THAT(NamesIn(Cache("Game", "incoming")), IsEmpty());
}

TEST_F(Downloads, AfterAnUpdateFetchWhatChangedAndClearTheOldFilesInSlices) {
    ASSERT_EQ(Download(Open("Game")->CreateResourceDownloader({})).Error, "");
    // These paths have to be taken before the new version is published, as the same call then
    // gives the new files.
    const std::vector old{Cached("Game", "sign"), Cached("Game", "fin")};
    host.Write("Game/Lobby/sign.txt", "Closed");
    host.Write("Game/Parts/fin.json", "{}");
    host.Publish("2");

    const auto package = Open("Game");
    host.TakeRequests();
    ASSERT_EQ(Download(package->CreateResourceDownloader({})).Error, "");
    EXPECT_THAT(host.TakeDownloads(), UnorderedElementsAre(host.FileOf("Game", "sign"), host.FileOf("Game", "fin")));

    // With no time to spend, each frame clears one file, so two old files give a progress of 0.5
    // and then 1.
    AssetManager::SetOperationTimeSlice(0);
    const ClearCacheOperation clearing = package->ClearUnusedBundleFilesAsync();
    for (const float progress : {0.5f, 1.0f}) {
        EXPECT_FALSE(clearing.IsDone());
        StepFrames();
        EXPECT_EQ(clearing.Progress(), progress);
    }
    EXPECT_TRUE(clearing.IsDone());
    EXPECT_FALSE(exists(old[0]) || exists(old[1]));
    // Six files were in the cache, four old and two new; without the two outdated ones the four of
    // the new version remain.
    EXPECT_THAT(NamesIn(Cache("Game")), SizeIs(4));
}

}  // namespace
