#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Files.h"

/// The settings under `content`. Any thread.
namespace Engine::ContentSettings {

/// What every byte of a scrambled bundle is combined with by exclusive or.
uint8_t BundleKey();

/// The key that downloaded manifests must verify under, as PEM text; empty when none is set.
std::string PublicKey();

/// The unpacked content, with a folder for each package; empty when none is set.
Path Folder();

/// The packed files that are shipped with the app: "packages" among the streaming assets, unless set.
Path BuiltIn();

}  // namespace Engine::ContentSettings
