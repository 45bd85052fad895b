/*
 * Keeps weak references to the connections it makes, so that shutting down can close those still
 * alive while dropped ones are not kept open.
 */
#include "engine/kit/TcpModule.h"

#include <utility>

#include "engine/base/Application.h"
#include "engine/scene/ModuleRoot.h"

namespace Engine {
namespace {

struct TcpState {
    bool initialized = false;
    std::vector<std::weak_ptr<TcpConnection>> connections;
};

TcpState& TheTcpState() {
    static auto& state = *new TcpState;
    return state;
}

void CloseAll() {
    // The list is emptied first, and each connection is held by `lock` while it closes.
    for (const auto& weak : std::exchange(TheTcpState().connections, {})) {
        if (const auto connection = weak.lock()) connection->Close();
    }
}

}  // namespace

void TcpModule::Initialize() {
    if (!std::exchange(TheTcpState().initialized, true)) Application::ShuttingDown().Add(CloseAll);
    ModuleRoot::Ensure(ModuleRoot::TcpModule);
}

std::shared_ptr<TcpConnection> TcpModule::CreateConnection(TcpOptions options) {
    if (!TheTcpState().initialized)
        throw InvalidOperationError("Call TcpModule::Initialize before creating a connection");
    // `make_shared` could not reach the private constructor, which is open to this class as a
    // friend.
    const std::shared_ptr<TcpConnection> connection(new TcpConnection(std::move(options)));
    std::erase_if(TheTcpState().connections, [](const auto& weak) { return weak.expired(); });
    TheTcpState().connections.push_back(connection);
    return connection;
}

}  // namespace Engine
