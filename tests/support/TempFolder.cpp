/*
 * Owns a fresh folder under the system's temporary one for as long as the object lives.
 */
#include "support/TempFolder.h"

#include "engine/base/Errors.h"

namespace Support {

TempFolder::TempFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "tideshell-XXXXXX";
    if (!mkdtemp(pattern.data())) throw Engine::IoError("Cannot make " + pattern);
    // By now `mkdtemp` has replaced the X's with the real name.
    _path = pattern;
}

TempFolder::~TempFolder() {
    // A destructor must not throw, so errors are dropped.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

Engine::Path TempFolder::Write(const std::string& name, std::string_view content) const {
    Engine::Files::Write(_path / name, content);
    return _path / name;
}

}  // namespace Support
