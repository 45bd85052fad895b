/*
 * Runs a game server and a web server in one process until SIGINT or SIGTERM arrives. `main` turns
 * the command line into `WebOptions` and hands them to `Serve`, which reads the settings files,
 * starts the game server, tells the web server its port, and writes the settings that point the
 * app at the web server. The order matters: signals are blocked before the servers start, and the
 * settings are written only once the web server's port is known.
 */
#include <httplib.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "GameServer.h"
#include "WebRoutes.h"
#include "engine/base/Settings.h"

using namespace Engine;

namespace {

/// Serves on a free loopback port for as long as it lives.
class WebServer final : httplib::Server {
public:
    explicit WebServer(const WebOptions& options) {
        AddWebRoutes(*this, options);
        // A connection holds a pool thread while it lasts, and a throttled download sleeps on its
        // thread, hence the wide pool and the short keep-alive. The library takes ownership of the
        // pool.
        new_task_queue = [] { return new httplib::ThreadPool(32); };
        set_keep_alive_timeout(1);
        set_tcp_nodelay(true);
        set_socket_options([](socket_t) {});  // By default another backend could be given the same port.
        _port = bind_to_any_port("127.0.0.1");
        if (_port < 0) throw IoError("Cannot listen on the loopback interface");
        ::listen(svr_sock_, SOMAXCONN);  // The library's backlog is shorter than one round of downloads.
        _thread = std::jthread([this] { listen_after_bind(); });
    }
    // Without the stop, the join in `_thread`'s destructor would wait for a `listen_after_bind`
    // that does not return.
    ~WebServer() override { stop(); }

    std::string Origin() const { return fmt::format("http://127.0.0.1:{}", _port); }

private:
    int _port;
    std::jthread _thread;
};

/// To be called before any thread starts, so that only `sigwait` hears them.
sigset_t BlockEndSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    return signals;
}

/// The files' settings in one, later ones over earlier ones. A faulty file is a `FormatError` that names it.
Json ReadSettings(const std::vector<Path>& files) {
    Settings::Load();
    Json settings = Json::object();
    for (const Path& file : files) {
        const Json layer = ParseJson(Files::ReadText(file), file.string());
        // `SettingsForOrigin` later reads the hosts from `Settings`, so hosts that only a file
        // names are covered too.
        Settings::Overlay(layer, file.string());
        // A merge patch joins objects member by member, replaces arrays whole, and removes a
        // member whose new value is null.
        settings.merge_patch(layer);
    }
    return settings;
}

// `options` is a copy, as the port is filled in here. Being a parameter, it outlives `web`, whose
// routes keep a reference to it.
void Serve(WebOptions options, const std::vector<Path>& settingsFiles, const Path& appSettingsFile) {
    const sigset_t endSignals = BlockEndSignals();
    const Json given = ReadSettings(settingsFiles);
    const GameServer game;
    options.GamePort = game.Port();
    const WebServer web(options);

    Json settings = SettingsForOrigin(web.Origin());
    settings["packets"]["rsaModulus"] = game.RsaModulus();
    // Merged last, so that the files win over the generated hosts and modulus.
    settings.merge_patch(given);
    Files::Write(appSettingsFile, WriteJson(settings, 2));

    int signal = 0;
    sigwait(&endSignals, &signal);
}

}  // namespace

int main(int argc, char** argv) {
    WebOptions web;
    std::vector<Path> settingsFiles;
    Path appSettingsFile;
    const std::map<std::string, NewApp> newApps{{"optional", NewApp::Optional}, {"forced", NewApp::Forced}};

    CLI::App options("The sample's servers, on free loopback ports, until SIGINT or SIGTERM.", "sample_backend");
    options.add_option("--packages", web.Packages, "What tidepack has written")->required();
    options.add_option("--web", web.Web, "Files to offer as they are")->required();
    options.add_option("--settings", settingsFiles, "The app's settings; later files lie over earlier ones");
    options.add_option("--write-settings", appSettingsFile, "Written once it listens: its addresses, and those")
        ->required();
    options.add_option("--agreement-version", web.AgreementVersion);
    options.add_option("--new-app", web.Announces, "Announce one")->transform(CLI::CheckedTransformer(newApps));
    options.add_option("--rate", web.BytesPerSecond, "Bytes a second for each download of a package's file");
    // On bad options or `--help` this macro returns from `main` with the parser's own exit code.
    CLI11_PARSE(options, argc, argv);

    try {
        Serve(web, settingsFiles, appSettingsFile);
        return 0;
    } catch (const std::exception& error) {
        fmt::print(stderr, "sample_backend: {}\n", error.what());
        return 2;
    }
}
