/*
 * Runs the installed program as a child process and reports its exit code and log. Start writes
 * the settings and the script into the temporary folder and spawns the child there, with its error
 * output going to the file that Log reads. `_process` is nonzero from a successful Start until
 * Wait, which has to collect the child before the next Start.
 */
#include "e2e/App.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include "engine/base/Text.h"
#include "hosting/ContentHost.h"

using namespace Engine;

namespace Support {

App::App() : Settings({{"content", {{"folder", SampleContent().string()}}}}) {}

App::App(const ContentHost& host) : Settings(host.Settings()) {}

App::~App() {
    if (_process != 0) {
        // A test that stopped early may leave the app running; without the signal, Wait could
        // block for ever.
        Signal(SIGKILL);
        Wait();
    }
    if (testing::Test::HasFailure()) fmt::print("The app's last log:\n{}", Log());
}

int App::Play(const std::string& script, const std::vector<std::string>& options) {
    Start(script + "\nquit", options);
    return Wait();
}

void App::Start(const std::string& script, const std::vector<std::string>& options) {
    std::vector<std::string> words{Paths::Installation() / "bin/tideshell", "--headless", "--data=" + Data().string(),
                                   "--settings=" + _folder.Write("settings.json", WriteJson(Settings)).string(),
                                   "--script=" + _folder.Write("steps.script", script).string()};
    words.insert(words.end(), options.begin(), options.end());
    std::vector<char*> arguments;
    for (std::string& word : words) {
        // These pointers lead into the strings of `words`, which must not change or move until the
        // spawn.
        arguments.push_back(word.data());
    }
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Writing "" empties the log first, so Log and Lines tell of this run only.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, _folder.Write("log", "").c_str(), O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, Folder().c_str());
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);  // Above all, the servers' sockets.
    const int error = posix_spawn(&_process, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) throw IoError("Cannot start " + words[0]);
}

void App::Signal(int signal) const {
    // With a process id of 0, `kill` would signal the whole process group, the tests included.
    if (_process != 0) kill(_process, signal);
}

int App::Wait() {
    if (_process == 0) throw InvalidOperationError("The app is not running");
    int status = 0;
    // The id is cleared as it is used, so neither a second Wait nor the destructor touches a
    // process already collected.
    waitpid(std::exchange(_process, 0), &status, 0);
    // An app ended by SIGKILL, signal 9, gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string App::Log() const {
    return exists(Folder() / "log") ? Files::ReadText(Folder() / "log") : "";
}

std::vector<std::string> App::Lines(std::string_view text) const {
    const std::string log = Log();
    std::vector<std::string> lines;
    for (const std::string_view line : Split(log, '\n')) {
        // An empty text is found in every line, so `Lines("")` gives the whole log. The lines are
        // copied because the views end with the local `log`.
        if (line.find(text) != line.npos) lines.emplace_back(line);
    }
    return lines;
}

Path SampleContent() {
    return Paths::Installation() / "sample/content";
}

Path SampleFile(const std::string& path) {
    return canonical(Paths::Resources()).parent_path() / "sample" / path;
}

void PublishSample(ContentHost& host) {
    host.Options.Web = Paths::Installation() / "sample/web";
    copy(SampleContent(), host.ContentFolder(), std::filesystem::copy_options::recursive);
    host.Publish("1");
}

}  // namespace Support
