#pragma once

#include "engine/base/Files.h"

namespace Support {

/// An empty folder that is removed again with all that it holds.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const Engine::Path& Path() const { return _path; }

    /// Answers with the file's full path.
    Engine::Path Write(const std::string& name, std::string_view content) const;

private:
    Engine::Path _path;
};

}  // namespace Support
