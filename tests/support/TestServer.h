#pragma once

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace Support {

/// A real HTTP server on a free loopback port. Add the routes, then start it. They run on its own threads.
class TestServer : public httplib::Server {
public:
    ~TestServer() override;

    void Start();

    /// "http://127.0.0.1:port", with `path` after it.
    std::string Url(const std::string& path = {}) const;

    /// For a route that never answers: returns only when the server is being destroyed.
    void Stall();

    /// An origin on which connections are refused.
    static std::string RefusingUrl();

private:
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _ending = false;
};

}  // namespace Support
