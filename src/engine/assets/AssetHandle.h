#pragma once

#include "engine/base/Delegate.h"
#include "engine/base/Files.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Routine.h"

namespace Engine {

class AssetBundle;
class IDecryptionServices;

/// A load of an asset or a raw file, running or done: poll it, `co_await` it, or give it a callback.
/// Copies stand for the same load. It is released by `Release` or with its last copy, which cancels it if it is still
/// running. An asset that has been taken from it stays usable after that. Main thread only.
class [[nodiscard]] AssetHandle {
public:
    /// What a load brings.
    struct Outcome {
        std::shared_ptr<Asset> LoadedAsset;
        std::shared_ptr<AssetBundle> Bundle;
        Path RawFile;
        std::shared_ptr<const Bytes> RawContent;  ///< The raw file's stored bytes, as they were checked.
        std::shared_ptr<IDecryptionServices> Decryption;
    };

    /// No load: like a released one.
    AssetHandle() = default;
    explicit AssetHandle(Outcome outcome);
    explicit AssetHandle(Task<Outcome> load);

    /// False once released.
    bool IsValid() const;

    /// Also true once released.
    bool IsDone() const;
    bool Succeeded() const;

    /// Why the load failed, which is also logged; otherwise empty.
    std::string LastError() const;

    /// Called when the load ends, or at once if it has. Never called after a release.
    void OnCompleted(Delegate<void(const AssetHandle&)> callback) const;

    /// Null unless an asset of that type has been loaded.
    template <class T = Asset>
    std::shared_ptr<T> AssetObject() const {
        return std::dynamic_pointer_cast<T>(Result().LoadedAsset);
    }

    /// Where the raw file lies on this device; empty unless one has been loaded. The file there may have changed since:
    /// read the raw file through the three below, which give the bytes that were checked when it was loaded.
    Path RawFilePath() const { return Result().RawFile; }
    /// The stored bytes; null unless a raw file has been loaded.
    std::shared_ptr<const Bytes> RawFileContent() const { return Result().RawContent; }
    /// These two throw an `IoError` unless a raw file has been loaded.
    Bytes RawFileData() const;
    std::string RawFileText() const;

    void Release() const;

    bool await_ready() const { return IsDone(); }
    void await_suspend(auto waiter) const { End().await_suspend(waiter); }
    void await_resume() const {}

private:
    struct State;

    static Routine Follow(Task<Outcome> load, std::weak_ptr<State> state);
    const Outcome& Result() const;
    const Outcome& RawOutcome() const;
    Task<> End() const;

    std::shared_ptr<State> _state;
};

}  // namespace Engine
