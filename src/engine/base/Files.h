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

/// Makes the folder, and those above it that are missing, for a file made by `WritePrivate`: the folder itself has
/// mode 0700 when it is made here, whatever more a umask lets through. One that is there already keeps its mode,
/// since it may be shared on purpose.
void MakePrivateFolder(const Path& folder);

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

/// Makes the data folder if it is missing, with mode 0700, since it holds login tokens; a folder that is there already
/// keeps its mode, and a warning says so when other users can write to it. Then takes the folder's lock, which this
/// app holds, shared with other apps on the same folder, while it runs, and removes the temporary files that a write
/// cut short by a kill left there: all of them when no other app holds the lock, else those last written a day ago
/// or more. A file whose name is not one that this app makes is kept. Once at start-up, after `SetData`, before the
/// app writes anything there. A failure is an `IoError`.
void PrepareData();

}  // namespace Paths

}  // namespace Engine
