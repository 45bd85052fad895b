#include "engine/kit/TcpModule.h"

#include <utility>

#include "engine/base/Application.h"
#include "engine/scene/ModuleRoot.h"

namespace Engine {
namespace {

struct State {
    bool initialized = false;
    std::vector<std::weak_ptr<TcpConnection>> connections;
};

State& TheState() {
    static auto& state = *new State;
    return state;
}

void CloseAll() {
    for (const auto& weak : std::exchange(TheState().connections, {})) {
        if (const auto connection = weak.lock()) connection->Close();
    }
}

}  // namespace

void TcpModule::Initialize() {
    if (!std::exchange(TheState().initialized, true)) Application::ShuttingDown().Add(CloseAll);
    ModuleRoot::Ensure(ModuleRoot::TcpModule);
}

std::shared_ptr<TcpConnection> TcpModule::CreateConnection(TcpOptions options) {
    if (!TheState().initialized) throw InvalidOperationError("Call TcpModule::Initialize before creating a connection");
    const std::shared_ptr<TcpConnection> connection(new TcpConnection(std::move(options)));
    std::erase_if(TheState().connections, [](const auto& weak) { return weak.expired(); });
    TheState().connections.push_back(connection);
    return connection;
}

}  // namespace Engine
