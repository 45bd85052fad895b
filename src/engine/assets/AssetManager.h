#pragma once

#include "engine/assets/ResourcePackage.h"

/// Owns the packages. Files refer into one by its name, as in "FishPackage:Assets/Props/lamp.json". Main thread only.
namespace Engine::AssetManager {

/// Comes before the first package; a second call does nothing.
void Initialize();

/// A name that is taken, or that is not fit for a file, is an `ArgumentError`.
ResourcePackage& CreatePackage(const std::string& name);

/// A package that does not exist is an `InvalidOperationError` for the one and null for the other.
ResourcePackage& GetPackage(const std::string& name);
ResourcePackage* TryGetPackage(const std::string& name);

/// The root from which simulation mode reads a package: its folder within `content.folder`.
Path SimulateBuild(const std::string& packageName);

/// Creates a package that reads straight from an unpacked folder, ready for loads. A failure is an `IoError`.
ResourcePackage& OpenFolder(const std::string& name, const Path& folder);

/// How long an operation may work in one frame, in milliseconds; no limit at first.
void SetOperationTimeSlice(int64_t milliseconds);

}  // namespace Engine::AssetManager
