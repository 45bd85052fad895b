/*
 * Runs a small https server on a thread of its own, for tests of redirects. The constructor makes
 * a self-signed certificate, writes it to a temporary folder for clients to trust, opens a
 * listener and starts the thread, which serves one connection after another. The destructor ends
 * that thread before releasing the listener and the TLS context it uses.
 */
#include "TlsRedirector.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace {

/// A key and a certificate for 127.0.0.1 that signs itself, valid for an hour.
std::pair<EVP_PKEY*, X509*> MakeIdentity() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // Versions count from zero, so 2 means version 3, the one that allows the extensions added
    // below.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Starts a minute in the past, so that a slight difference between clocks does not make it
    // invalid.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // The issuer is the subject itself, as a self-signed certificate requires.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    // Clients compare an IP address with the alternative names, so the common name would not do.
    // CA:TRUE lets the certificate serve as its own root.
    for (const auto& [id, value] :
         {std::pair(NID_subject_alt_name, "IP:127.0.0.1"), std::pair(NID_basic_constraints, "critical,CA:TRUE")}) {
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
        X509_add_ext(certificate, extension, -1);
        // X509_add_ext adds a copy, so the extension is still to be freed here.
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers all the fields set above. The caller owns
    // both returned objects.
    if (!key || !X509_sign(certificate, key, EVP_sha256())) throw std::runtime_error("Cannot make a certificate");
    return {key, certificate};
}

}  // namespace

TlsRedirector::TlsRedirector(std::string target)
    : _target(std::move(target)), _certificate(_folder.Path() / "certificate.pem") {
    const auto [key, certificate] = MakeIdentity();
    FILE* file = fopen(_certificate.c_str(), "w");
    PEM_write_X509(file, certificate);
    fclose(file);

    SSL_CTX* context = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    // The context holds references of its own to the certificate and the key, so the local ones
    // can go.
    X509_free(certificate);
    EVP_PKEY_free(key);
    _context = context;

    _listener = socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system choose a free one, which getsockname then writes back into `address`.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    if (bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(_listener, 8) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("Cannot listen on loopback");
    }
    _port = ntohs(address.sin_port);
    // Started last, because the thread uses the listener and the context set up above.
    _thread = std::thread([this] {
        for (int connection; (connection = accept(_listener, nullptr, nullptr)) >= 0;) {
            Serve(connection);
            close(connection);
        }
    });
}

TlsRedirector::~TlsRedirector() {
    shutdown(_listener, SHUT_RDWR);  // Ends the wait in accept.
    // The context may be in use by Serve until the thread has ended, so it is freed after this.
    _thread.join();
    close(_listener);
    SSL_CTX_free(static_cast<SSL_CTX*>(_context));
}

std::string TlsRedirector::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(_port) + path;
}

void TlsRedirector::Serve(int connection) const {
    SSL* tls = SSL_new(static_cast<SSL_CTX*>(_context));
    SSL_set_fd(tls, connection);
    std::string request;
    char buffer[4096];
    // SSL_accept is called on each pass, but returns 1 at once when the handshake is done. If the
    // handshake fails, `request` stays empty and no answer is written.
    for (int read = 0; SSL_accept(tls) == 1 && request.find("\r\n\r\n") == std::string::npos &&
                       (read = SSL_read(tls, buffer, sizeof buffer)) > 0;) {
        request.append(buffer, read);
    }
    const std::string answer =
        request.starts_with("GET /ok ")
            ? "HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\nsecure"
            : "HTTP/1.1 302 Found\r\nLocation: " + _target + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    if (!request.empty()) SSL_write(tls, answer.data(), static_cast<int>(answer.size()));
    SSL_shutdown(tls);
    SSL_free(tls);
}
