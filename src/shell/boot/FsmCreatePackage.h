#pragma once

#include "engine/assets/PackageParameters.h"
#include "shell/boot/BootState.h"

/// Creates and initialises the two packages, unless an earlier attempt has, and sets up the game-object pool.
class FsmCreatePackage final : public BootState {
public:
    class HostRemoteServices;
    class DecryptionServices;

    FsmCreatePackage() : BootState("FsmCreatePackage") {}

    void OnEnter() override;

    /// `serverRoot` with this platform's folder; a platform without one is a `NotImplementedError`.
    static std::string GetServerURL(const std::string& serverRoot);
    static std::string GetHostServerMainURL();
    static std::string GetHostServerFallbackURL();

private:
    Engine::Routine CreateResourceSystem();
};

class FsmCreatePackage::HostRemoteServices final : public Engine::IRemoteServices {
public:
    HostRemoteServices(std::string mainURL, std::string fallbackURL)
        : _mainURL(std::move(mainURL)), _fallbackURL(std::move(fallbackURL)) {}

    std::string GetRemoteMainURL(const std::string& fileName) const override { return _mainURL + "/" + fileName; }
    std::string GetRemoteFallbackURL(const std::string& fileName) const override {
        return _fallbackURL + "/" + fileName;
    }

private:
    const std::string _mainURL;
    const std::string _fallbackURL;
};

/// Opens the scrambled bundles of the fish package.
class FsmCreatePackage::DecryptionServices final : public Engine::IDecryptionServices {
public:
    /// Unscrambles what it reads, in place.
    class BundleStream final : public Engine::FileStream {
    public:
        explicit BundleStream(Engine::Path path);

        int Read(std::span<uint8_t> array, int offset, int count) override;

    private:
        const uint8_t KEY;  ///< The setting `content.bundleKey`.
    };

    static int GetManagedReadBufferSize() { return 1024; }

    Engine::DecryptResult LoadAssetBundle(const Engine::DecryptFileInfo& fileInfo) override;
    Engine::DecryptResult LoadAssetBundleAsync(const Engine::DecryptFileInfo& fileInfo) override;

    /// Takes the file as it is, for a bundle that was not scrambled.
    Engine::DecryptResult LoadAssetBundleFallback(const Engine::DecryptFileInfo& fileInfo) override;

    /// Not supported: the package has no raw files.
    Engine::Bytes ReadFileData(const Engine::DecryptFileInfo& fileInfo) override;
    std::string ReadFileText(const Engine::DecryptFileInfo& fileInfo) override;
};
