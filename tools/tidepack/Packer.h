#pragma once

#include <functional>
#include <string>

#include "engine/base/Files.h"

namespace Tidepack {

struct Job {
    Engine::Path Content;  ///< Holds "packages.json" and a folder for each package.
    Engine::Path Out;      ///< What it holds already stays, for clients that are on an earlier version.
    std::string Version;
    std::string PrivateKey;  ///< Ed25519, as PEM text.
    uint8_t BundleKey = 0;
    /// The game module, such as the file that `tideshell_add_game_module` builds, packed where the shell looks for it
    /// in the fish package. Empty where that package holds the module itself.
    Engine::Path Module;
    /// Packs a version again that `Out` holds already. Its players may have fetched its files, so by default it is an
    /// error.
    bool Overwrite = false;
    /// For tests: called with the path of each file of the content just before it is opened.
    std::function<void(const Engine::Path&)> BeforeOpen;
};

/// Writes the files of every package, then their manifests, and last the files that name the current versions, so
/// that a run refused on the way publishes nothing. Answers with a line of totals for each package.
/// `docs/formats.md` describes both sides.
///
/// Refuses before it writes anything: a fish package without the game module, a `Module` that the app could not load
/// (`ModuleLoader::Check`), a symbolic link among the files of a package (it would publish what lies outside the
/// content), and a version already packed unless `Overwrite`. Each file of the content is read once, from one
/// descriptor that no link led to, and a file swapped or changed while it is packed is refused as well.
std::string Pack(const Job& job);

}  // namespace Tidepack
