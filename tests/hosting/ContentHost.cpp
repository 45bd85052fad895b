/*
 * Plays the publisher and the web server of content updates inside a test process. Files written
 * to the content folder are packed and signed by Publish with a key pair that the constructor
 * makes, and the server runs from construction on. FileOf reads back what was packed, so it needs
 * a Publish first. Each request passes a handler on the server's threads that logs its path and
 * asks the interceptor, so one mutex guards both the log and the interceptor.
 */
#include "hosting/ContentHost.h"

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fstream>
#include <random>

#include "engine/assets/ContentSettings.h"
#include "engine/assets/Signature.h"
#include "engine/base/Settings.h"
#include "tidepack/Packer.h"

using namespace Engine;

namespace Support {
namespace {

std::string AsPem(const std::function<void(BIO*)>& write) {
    const CHandle<BIO, BIO_free> memory(BIO_new(BIO_s_mem()));
    write(memory.get());
    char* text = nullptr;
    const long length = BIO_get_mem_data(memory.get(), &text);
    // The text belongs to the BIO and has no terminating zero, so it is copied by its length
    // before the handle frees it.
    return {text, text + length};
}

class TwoRoots final : public IRemoteServices {
public:
    explicit TwoRoots(std::string root) : _root(std::move(root)) {}

private:
    // The parts are joined as they stand, so the root must end in a slash.
    std::string GetRemoteMainURL(const std::string& name) const override { return _root + "main/android/" + name; }
    std::string GetRemoteFallbackURL(const std::string& name) const override {
        return _root + "fallback/android/" + name;
    }

    std::string _root;
};

}  // namespace

ContentHost::ContentHost() {
    Options.Packages = _folder.Path() / "packed";
    Options.Web = _folder.Path() / "web";

    // Each host has a pair of its own, so content signed by one does not verify with the public
    // key of another.
    const CHandle<EVP_PKEY, EVP_PKEY_free> key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"));
    _privateKey = AsPem([&](BIO* out) { PEM_write_bio_PrivateKey(out, key.get(), {}, {}, 0, {}, {}); });
    _publicKey = AsPem([&](BIO* out) { PEM_write_bio_PUBKEY(out, key.get()); });

    AddWebRoutes(_server, Options);
    _server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(_mutex);
        _requests.push_back(request.path);
        // The interceptor is copied and called without the lock, so that a slow one does not hold
        // up other requests, and one that calls Intercept or TakeRequests does not deadlock. A
        // call under way may therefore outlast its replacement.
        const Interceptor interceptor = _interceptor;
        lock.unlock();
        using enum httplib::Server::HandlerResponse;
        return interceptor && interceptor(request, response) ? Handled : Unhandled;
    });
    _server.set_keep_alive_max_count(1000);
    _server.Start();
}

void ContentHost::Write(const std::string& path, std::string_view content) const {
    std::filesystem::create_directories((ContentFolder() / path).parent_path());
    std::ofstream(ContentFolder() / path, std::ios::binary) << content;
}

void ContentHost::Publish(const std::string& version) const {
    Tidepack::Pack({ContentFolder(), Options.Packages, version, _privateKey, ContentSettings::BundleKey()});
}

std::string ContentHost::FileOf(const std::string& package, const std::string& asset) const {
    // The version file gives the version, which is part of the manifest's file name. The signature
    // has to come off before the text is parsed.
    const std::string version = Files::ReadText(Options.Packages / Manifest::VersionFileName(package));
    const std::string text = Files::ReadText(Options.Packages / Manifest::FileName(package, version));
    const auto manifest = Manifest::Parse(Signature::Strip(text));
    if (const Manifest::Location* found = manifest->Find(asset)) return found->File->Name;
    throw ArgumentError(package + " has no asset " + asset);
}

Json ContentHost::Settings() const {
    Json settings = SettingsForOrigin(_server.Url());
    settings["content"]["publicKey"] = _publicKey;
    return settings;
}

PackageParameters ContentHost::HostMode() const {
    Engine::Settings::Overlay(Settings());
    return {.Mode = PlayMode::Host, .RemoteServices = std::make_shared<TwoRoots>(_server.Url("/kpl/release/"))};
}

void ContentHost::Intercept(Interceptor interceptor) {
    const std::scoped_lock lock(_mutex);
    _interceptor = std::move(interceptor);
}

void ContentHost::Refuse(const std::string& text, int status) {
    // Text and status are captured by copy, because the interceptor runs after this call has
    // returned.
    Intercept([=](const httplib::Request& request, httplib::Response& response) {
        if (request.path.find(text) == std::string::npos) return false;
        response.status = status;
        response.set_header("Connection", "close");  // The body of the request has not been read.
        return true;
    });
}

std::vector<std::string> ContentHost::TakeRequests() {
    const std::scoped_lock lock(_mutex);
    return std::exchange(_requests, {});
}

std::vector<std::string> ContentHost::TakeDownloads() {
    std::vector<std::string> names;
    for (const Path path : TakeRequests()) {
        // The length of the stem tells the files apart: "packages.json" has a stem of 8 characters
        // and is left out.
        if (path.stem().string().size() == 64) names.push_back(path.filename());
    }
    return names;
}

std::string Noise(size_t size, unsigned seed) {
    std::mt19937_64 random(seed);
    // One word more than the whole ones covers the remainder: a size of 20 makes 3 words, 24
    // bytes, of which 20 are used.
    std::vector<uint64_t> words(size / 8 + 1);
    std::ranges::generate(words, std::ref(random));
    return {reinterpret_cast<const char*>(words.data()), size};
}

std::vector<std::string> NamesIn(const Path& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

void Damage(const Path& file) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    const auto middle = static_cast<std::streamoff>(std::filesystem::file_size(file) / 2);
    const int byte = stream.seekg(middle).get();
    // Reading moved the shared file position on by one, so it is set back. The complement differs
    // from any byte, and the file keeps its size.
    stream.seekp(middle).put(static_cast<char>(~byte));
}

}  // namespace Support
