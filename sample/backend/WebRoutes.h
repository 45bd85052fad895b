#pragma once

#include <functional>
#include <string>

#include "engine/base/Files.h"
#include "engine/base/Json.h"

namespace httplib {
class Server;
}

enum class NewApp { None, Optional, Forced };

struct WebOptions {
    Engine::Path Packages;  ///< What tidepack has written; it is offered for every version and platform.
    Engine::Path Web;       ///< Pages, pictures and videos, offered from the top.
    std::string AgreementVersion = "1";
    NewApp Announces = NewApp::None;
    int GamePort = 0;  ///< The game server's, which the game learns from "/sample/game_server"; 0 when none runs.

    /// Hears the body of each analytics request, on one of the server's threads.
    std::function<void(const std::string&)> OnAnalytics;

    /// Slows each download of a package's file, so that there is progress to watch; 0 for no limit.
    int64_t BytesPerSecond = 0;
};

/// Makes one server stand in for all the maker's hosts: the agreement document, the app query, the SDK requests, the
/// analytics collector, and files with byte ranges. It checks no signature and keeps nothing.
/// `options` is read at each request, and must outlive the server.
void AddWebRoutes(httplib::Server& server, const WebOptions& options);

/// The settings that send the app to such a server.
Engine::Json SettingsForOrigin(const std::string& origin);
