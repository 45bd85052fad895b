#pragma once

#include "engine/kit/TcpConnection.h"

namespace Engine {

/// Makes TCP connections, and closes those that are still open when the app ends. Main thread only.
class TcpModule {
public:
    /// Comes before the first connection. A second call does nothing.
    static void Initialize();

    /// Calls `OnCreate` of both codecs, which throw if they cannot work within their limits.
    static std::shared_ptr<TcpConnection> CreateConnection(TcpOptions options);
};

}  // namespace Engine
