#include "support/TestServer.h"

namespace Support {

TestServer::~TestServer() {
    {
        const std::scoped_lock lock(_mutex);
        _ending = true;
    }
    _wake.notify_all();
    stop();
    if (_thread.joinable()) _thread.join();
}

void TestServer::Start() {
    new_task_queue = [] { return new httplib::ThreadPool(16); };
    set_keep_alive_timeout(1);  // Stopping waits for idle connections.
    set_tcp_nodelay(true);
    set_socket_options([](socket_t) {});  // By default the port could be shared with another test's server.
    _port = bind_to_any_port("127.0.0.1");
    ::listen(svr_sock_, SOMAXCONN);  // The library's backlog is shorter than one round of downloads.
    _thread = std::thread([this] { listen_after_bind(); });
    while (!is_running()) {
        std::this_thread::yield();
    }
}

std::string TestServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
}

void TestServer::Stall() {
    std::unique_lock lock(_mutex);
    _wake.wait(lock, [this] { return _ending; });
}

std::string TestServer::RefusingUrl() {
    return "http://127.0.0.1:1";
}

}  // namespace Support
