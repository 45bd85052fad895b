#pragma once

#include <string>

namespace Engine {

/// How an operation of the asset manager has ended. Their tasks never throw.
struct OperationResult {
    std::string Error;  ///< Empty on success.

    bool Succeeded() const { return Error.empty(); }
};

struct VersionResult : OperationResult {
    std::string PackageVersion;
};

}  // namespace Engine
