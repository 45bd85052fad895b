/*
 * Answers the app's web requests with small JSON documents, placeholder pages and files from two
 * folders. `AddWebRoutes` registers the handlers, and the library takes the first one whose
 * pattern matches, so the order of registration is part of the behaviour and the route for plain
 * files must stay last. The handlers refer to the caller's `WebOptions` and run on the server's
 * pool threads, several at a time. `SettingsForOrigin` is the other half: it makes the settings
 * that send the app to such a server.
 */
#include "WebRoutes.h"

#include <httplib.h>

#include "engine/assets/FileStream.h"
#include "engine/base/Settings.h"

using namespace Engine;
using httplib::Request;
using httplib::Response;

namespace {

constexpr size_t PieceBytes = 64 << 10;

// Built from the address the client itself used, so that links in a reply lead back to this server
// whatever its port.
std::string Origin(const Request& request) {
    return "http://" + request.get_header_value("Host");
}

httplib::Server::Handler Answer(std::function<Json(const Request&)> reply) {
    return [=](const Request& request, Response& response) {
        response.set_content(WriteJson(reply(request)), "application/json");
    };
}

// Keeps the pointer, not the text, so it is meant for string literals. The text is sent as it
// stands, without being parsed.
httplib::Server::Handler Answer(const char* reply) {
    return [=](const Request&, Response& response) { response.set_content(reply, "application/json"); };
}

Json AgreementDocument(const Request& request, const WebOptions& options) {
    const std::string pages = Origin(request) + "/agreement/qv/";
    return {{"version", options.AgreementVersion},
            {"service_url", pages + "Terms_of_Service.html"},
            {"policy_url", pages + "newPrivacy.html"},
            {"child_policy_url", pages + "qv_18_policy.html"}};
}

// `None` gives false and false, `Optional` true and false, `Forced` true and true.
Json AppStoreReply(const Request& request, const WebOptions& options) {
    return {{"code", 0},
            {"isGotoAppStore", options.Announces != NewApp::None},
            {"isForce", options.Announces == NewApp::Forced},
            {"appStoreUrl", Origin(request) + "/store.html"}};
}

void ServePage(const Request& request, Response& response) {
    // The route lets only letters, digits and underscores into this match, so the title needs no
    // escaping.
    response.set_content(fmt::format("<!DOCTYPE html><meta charset=utf-8><title>Tideshell sample</title>"
                                     "<h1>{}</h1><p>A real game has its own text here.",
                                     request.matches[1].str()),
                         "text/html");
}

/// The server takes ranges as they come, so one that reaches past the end is cut here. False if one starts past it.
bool FitRanges(const Request& request, ssize_t length) {
    // The library writes "-500" as (-1, 500) and "500-" as (500, -1). With 1000 bytes, "900-1999"
    // becomes (900, 999), "-5000" becomes (-1, 1000), an open end stays -1, and "1000-" fails. The
    // library reads the ranges again after the handler, hence the cast.
    for (auto& [first, last] : const_cast<Request&>(request).ranges) {
        if (first >= length) return false;
        last = std::min(last, first < 0 ? length : length - 1);
    }
    return true;
}

void ServeFile(const Request& request, Response& response, const Path& folder, int64_t bytesPerSecond) {
    const std::string name = request.matches[1];
    std::error_code ignored;
    if (!Files::StaysInside(name) || !std::filesystem::is_regular_file(folder / name, ignored)) {
        response.status = 404;
        return;
    }
    // Each response opens its own stream, so parallel downloads do not move each other's position.
    // It is shared because the provider runs after this function has returned.
    const auto file = std::make_shared<FileStream>(folder / name);
    if (!FitRanges(request, file->Length())) {
        response.status = 416;
        response.set_header("Content-Range", fmt::format("bytes */{}", file->Length()));
        // Otherwise the library would still try to apply the ranges to this reply, which has no
        // body.
        const_cast<Request&>(request).ranges.clear();
        return;
    }
    if (file->Length() == 0) return;

    response.set_header("Accept-Ranges", "bytes");
    const auto sendPiece = [=](size_t offset, size_t length, httplib::DataSink& sink) {
        std::array<uint8_t, PieceBytes> piece;
        // The offset is set for each piece, since a request with several ranges jumps about in the
        // file.
        file->SetPosition(static_cast<int64_t>(offset));
        const int read = file->Read(piece, 0, static_cast<int>(std::min(length, piece.size())));
        // 65536 bytes at 32768 bytes a second wait two seconds. The wait comes before the write,
        // so the first piece is slowed as well.
        if (bytesPerSecond > 0) std::this_thread::sleep_for(std::chrono::seconds(read) * 1.0 / bytesPerSecond);
        // False ends the transfer, as when the client has gone or the file has become shorter than
        // its announced length.
        return read > 0 && sink.write(AsText(piece).data(), read);
    };
    response.set_content_provider(file->Length(), "application/octet-stream", sendPiece);
}

}  // namespace

void AddWebRoutes(httplib::Server& server, const WebOptions& options) {
    server.Get("/agreement/qv/byVersion.json",
               Answer([&](auto& request) { return AgreementDocument(request, options); }));
    server.Post("/zorfish/api/hall/orx_app_store",
                Answer([&](auto& request) { return AppStoreReply(request, options); }));
    server.Get("/sample/game_server", [&](const Request&, Response& response) {
        // Without a game server there is no address to give, and the game goes on without one.
        if (options.GamePort == 0) {
            response.status = 404;
            return;
        }
        response.set_content(WriteJson({{"host", "127.0.0.1"}, {"port", options.GamePort}}), "application/json");
    });
    // Registered before the files, so "/store.html" gets a placeholder page even if the web folder
    // has such a file.
    server.Get(R"(/(?:\w+/)*(\w+)\.html)", ServePage);

    server.Get("/open/v4/user/ios/creategt", Answer(R"({"result": {"code": 0, "token": "sample-guest"}})"));
    server.Get("/open/v4/user/ios/lbtoken",
               Answer(R"({"result": {"code": 0, "userId": 10001, "token": "sample-guest"}})"));
    server.Get("/open/v4/(?:sk/ios/order|pay/charge)", Answer(R"({"result": {"code": 0}})"));

    // Read as it comes, since the server's own reader of forms refuses a section without a name.
    server.Post("/api/bilog5/ga", [&](const Request& request, Response&, const httplib::ContentReader& read) {
        const_cast<Request&>(request).headers.erase("Content-Type");
        std::string body;
        // The comma expression answers true, which asks the library for the next piece.
        read([&](const char* piece, size_t size) { return body.append(piece, size), true; });
        if (options.OnAnalytics) options.OnAnalytics(body);
    });

    // The two segments after "release" are ignored: "/kpl/release/1.0/ios/a/b.bin" serves
    // "a/b.bin" from the packages folder.
    server.Get("/kpl/release/[^/]+/[^/]+/(.+)", [&](const Request& request, Response& response) {
        ServeFile(request, response, options.Packages, options.BytesPerSecond);
    });
    server.Get("/(.+)",
               [&](const Request& request, Response& response) { ServeFile(request, response, options.Web, 0); });
}

// Keeps the structure of the current hosts and replaces each value with `origin`. `Settings` must
// be loaded before.
Json SettingsForOrigin(const std::string& origin) {
    Json hosts = Settings::Get("hosts");
    for (Json& host : hosts) {
        host = origin;
    }
    return {{"hosts", hosts}};
}
