#pragma once

#include <functional>
#include <mutex>

#include "WebRoutes.h"
#include "engine/assets/ResourcePackage.h"
#include "support/TempFolder.h"
#include "support/TestServer.h"

namespace Support {

/// The maker's side of an update: content that a test writes and publishes, signed with a key of its own, behind the
/// sample backend's routes on a loopback server. The main and the fallback root are its versions "main" and "fallback".
class ContentHost {
public:
    /// Answers true when it has dealt with the request itself. It runs on the server's threads.
    using Interceptor = std::function<bool(const httplib::Request&, httplib::Response&)>;

    ContentHost();

    /// Change them only while no request is under way.
    WebOptions Options;

    Engine::Path ContentFolder() const { return _folder.Path() / "content"; }
    const std::string& PrivateKey() const { return _privateKey; }
    TestServer& Server() { return _server; }

    /// `path` is "packages.json", or starts with a package's name.
    void Write(const std::string& path, std::string_view content) const;
    void Publish(const std::string& version) const;

    /// The name of the file that holds an asset in the version published last.
    std::string FileOf(const std::string& package, const std::string& asset) const;

    /// The hosts and the public key, to lay over the settings.
    Engine::Json Settings() const;

    /// Applies those settings, and gives what initialises a package from this host.
    Engine::PackageParameters HostMode() const;

    /// Replaces the interceptor; null for none.
    void Intercept(Interceptor interceptor);

    /// Answers with `status` wherever the path contains `text`.
    void Refuse(const std::string& text, int status = 503);

    /// The paths asked for since the last call, in order.
    std::vector<std::string> TakeRequests();

    /// Of those, only the names of bundles and raw files.
    std::vector<std::string> TakeDownloads();

private:
    TempFolder _folder;
    std::string _privateKey;
    std::string _publicKey;
    std::mutex _mutex;
    Interceptor _interceptor;
    std::vector<std::string> _requests;
    TestServer _server;
};

/// Bytes that do not compress, the same for the same seed.
std::string Noise(size_t size, unsigned seed = 1);

/// The names in a folder, sorted.
std::vector<std::string> NamesIn(const Engine::Path& folder);

/// Changes one byte in the middle of a file, in place.
void Damage(const Engine::Path& file);

}  // namespace Support
