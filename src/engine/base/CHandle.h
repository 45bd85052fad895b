#pragma once

#include <memory>

namespace Engine {

template <auto Release>
struct CallRelease {
    void operator()(auto* handle) const { Release(handle); }
};

/// Owns a C library's handle: `CHandle<CURL, curl_easy_cleanup>`.
template <class T, auto Release>
using CHandle = std::unique_ptr<T, CallRelease<Release>>;

}  // namespace Engine
