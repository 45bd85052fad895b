#pragma once

#include <string>

#include "engine/base/Files.h"

namespace Tidepack {

struct Job {
    Engine::Path Content;  ///< Holds "packages.json" and a folder for each package.
    Engine::Path Out;      ///< What it holds already stays, for clients that are on an earlier version.
    std::string Version;
    std::string PrivateKey;  ///< Ed25519, as PEM text.
    uint8_t BundleKey = 0;
};

/// Writes the files of every package, then its manifest, and last the file that names the current version.
/// Answers with a line of totals for each package. `docs/formats.md` describes both sides.
std::string Pack(const Job& job);

}  // namespace Tidepack
