#pragma once

#include <atomic>
#include <string>
#include <thread>

#include "support/TempFolder.h"

/// An https server on a free loopback port, with a certificate of its own for 127.0.0.1. It answers "/ok" with
/// "secure", and every other path with a redirect to `target`.
class TlsRedirector {
public:
    explicit TlsRedirector(std::string target);
    ~TlsRedirector();
    TlsRedirector(const TlsRedirector&) = delete;
    TlsRedirector& operator=(const TlsRedirector&) = delete;

    /// "https://127.0.0.1:port", with `path` after it.
    std::string Url(const std::string& path) const;

    /// The certificate, as a PEM file that a client can trust.
    const Engine::Path& Certificate() const { return _certificate; }

private:
    void Serve(int connection) const;

    std::string _target;
    Support::TempFolder _folder;
    Engine::Path _certificate;
    void* _context = nullptr;  ///< An `SSL_CTX`.
    int _listener = -1;
    int _port = 0;
    std::thread _thread;
};
