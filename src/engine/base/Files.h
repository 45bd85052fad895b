#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

namespace Engine {

using Path = std::filesystem::path;

/// Whole-file reads and writes. A failure is an `IoError` that names the file. Any thread.
namespace Files {

Bytes ReadBytes(const Path& file);
std::string ReadText(const Path& file);

/// Writes a new file and renames it into place, so that a reader or a kill finds the old content or the new, never
/// a mix. Makes the missing folders.
void Write(const Path& file, ByteView content);
void Write(const Path& file, std::string_view content);

/// The same for a file that only its owner may read, such as one that holds a login token: it has mode 0600 from the
/// moment it is made, whatever the umask.
void WritePrivate(const Path& file, std::string_view content);

/// Whether `relative`, which may come from outside, names something inside whatever folder it is joined to.
bool StaysInside(std::string_view relative);

}  // namespace Files

/// Where the app's files lie.
namespace Paths {

/// The folder above the one that holds this library.
const Path& Installation();

/// What is shipped with the app; read-only.
Path Resources();

/// Shipped files that are opened as they are, such as videos and built-in packages.
Path StreamingAssets();

/// Preferences and caches: "tideshell" in the user's data folder, unless set at start-up before anything uses it.
const Path& Data();
void SetData(const Path& folder);

/// Makes the data folder if it is missing, gives it, new or not, mode 0700, since it holds login tokens, and removes
/// the temporary files that a write cut short by a kill left in it. Once at start-up, after `SetData`. A failure is
/// an `IoError`.
void PrepareData();

}  // namespace Paths

}  // namespace Engine
