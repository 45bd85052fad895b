#pragma once

#include <sys/types.h>

#include "engine/base/Json.h"
#include "support/TempFolder.h"

namespace Support {

class ContentHost;

/// The real `tideshell`, headless, with a data folder that lasts from one run to the next.
class App {
public:
    /// For `--scene`: the packages are opened straight from the sample's content.
    App();

    /// For the boot road: every host is that one.
    explicit App(const ContentHost& host);
    App(const App&) = delete;
    ~App();

    /// Laid over the shipped settings at each start.
    Engine::Json Settings;

    /// The working folder, where a script's pictures land.
    const Engine::Path& Folder() const { return _folder.Path(); }
    Engine::Path Data() const { return Folder() / "data"; }

    /// Runs a script to its end, with "quit" after it, and answers with the exit code.
    int Play(const std::string& script, const std::vector<std::string>& options = {});

    /// The same in steps. The app runs on after the script, and `Wait` answers with 128 + the signal that killed it.
    void Start(const std::string& script, const std::vector<std::string>& options = {});
    void Signal(int signal) const;
    int Wait();

    /// What the running or the last run has logged. Any thread.
    std::string Log() const;

    /// The lines of it that contain the text.
    std::vector<std::string> Lines(std::string_view text) const;
    std::vector<std::string> Errors() const { return Lines("error: "); }

private:
    TempFolder _folder;
    pid_t _process = 0;
};

/// The sample's staged content.
Engine::Path SampleContent();

/// A file of `sample/` in the source tree, such as "scenes/package.json".
Engine::Path SampleFile(const std::string& path);

/// Gives the host the sample's content and web files, and publishes them as version "1".
void PublishSample(ContentHost& host);

}  // namespace Support
