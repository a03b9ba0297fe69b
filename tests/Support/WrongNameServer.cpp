/*
 * Runs an HTTPS endpoint around a certificate made in memory for a chosen name and counts how far
 * its clients get. The constructor makes the key, certificate and TLS context before it binds the
 * socket and starts the accept thread, so the thread finds them ready. That thread accepts, counts
 * and serves connections in turn, and the atomic counters can be read from another thread
 * meanwhile. The destructor raises the stop flag, shuts the listening socket and joins the thread.
 */
#include "Support/WrongNameServer.h"

#include "Support/LoopbackSocket.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace tallisk::testing {

namespace {

struct ServerKeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ServerCertificateFree {
    void operator()(X509* certificate) const { X509_free(certificate); }
};

// A self-signed P-256 certificate for `name` alone (subject and subject alternative name),
// valid from an hour ago for a day.
std::unique_ptr<X509, ServerCertificateFree> serverCertificateFor(const std::string& name,
                                                                  EVP_PKEY* key)
{
    std::unique_ptr<X509, ServerCertificateFree> certificate(X509_new());
    if (!certificate) throw std::runtime_error("no certificate could be made");
    // X.509 versions are stored counting from zero, so 2 means version 3, the one that may carry
    // extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86'400);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(name.c_str()), -1, -1, 0);
    // An issuer equal to the subject, with a signature by the certificate's own key, makes it
    // self-signed.
    X509_set_issuer_name(certificate.get(), subject);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    const std::string alternative = "DNS:" + name;
    if (X509_EXTENSION* extension =
            X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, alternative.c_str())) {
        // X509_add_ext stores a copy, so the extension made above still has to be freed here.
        X509_add_ext(certificate.get(), extension, -1);
        X509_EXTENSION_free(extension);
    }
    // Signing comes last because the signature covers the fields and extensions set above.
    if (X509_sign(certificate.get(), key, EVP_sha256()) == 0)
        throw std::runtime_error("the certificate could not be signed");
    return certificate;
}

} // namespace

struct WrongNameServer::Tls {
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context{nullptr, &SSL_CTX_free};
};

WrongNameServer::WrongNameServer(std::string certifiedName) : m_tls(std::make_unique<Tls>())
{
    const std::unique_ptr<EVP_PKEY, ServerKeyFree> key(EVP_EC_gen("P-256"));
    if (!key) throw std::runtime_error("no server key could be made");
    const auto certificate = serverCertificateFor(certifiedName, key.get());
    m_tls->context.reset(SSL_CTX_new(TLS_server_method()));
    // The context takes its own references to certificate and key, so the local owners may let go
    // when the constructor ends.
    if (!m_tls->context || SSL_CTX_use_certificate(m_tls->context.get(), certificate.get()) != 1 ||
        SSL_CTX_use_PrivateKey(m_tls->context.get(), key.get()) != 1)
        throw std::runtime_error("the server's TLS could not be set up");

    const auto listening = LoopbackSocket::bound(true);
    m_socket = listening.socket;
    m_port = listening.port;
    // One connection at a time: a handshake that fails ends at once, and none waits for long.
    m_acceptor = std::thread([this] {
        while (!m_stopping) {
            // Blocks until a client connects; the shutdown in the destructor makes it fail, which
            // ends the thread.
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0) return;
            // Counted before the handshake, so a client that refuses the certificate still shows
            // up here.
            ++m_connections;
            serve(client);
            ::close(client);
        }
    });
}

WrongNameServer::~WrongNameServer()
{
    m_stopping = true;
    ::shutdown(m_socket, SHUT_RDWR);
    ::close(m_socket);
    m_acceptor.join();
}

void WrongNameServer::serve(int client)
{
    // A client that stalls mid-handshake cannot hold the server (and the test's end) for long.
    timeval limit{.tv_sec = 2, .tv_usec = 0};
    ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    const std::unique_ptr<SSL, decltype(&SSL_free)> tls(SSL_new(m_tls->context.get()), &SSL_free);
    // SSL_set_fd leaves the descriptor with the accept loop, which closes it after this returns. A
    // client that rejects the name makes SSL_accept fail, and no request is counted.
    if (!tls || SSL_set_fd(tls.get(), client) != 1 || SSL_accept(tls.get()) != 1) return;
    std::string head;
    char buffer[4096];
    // Reads up to the blank line that ends the headers and waits for no body. A close, an error or
    // the two-second limit ends it uncounted.
    while (head.find("\r\n\r\n") == std::string::npos) {
        const int read = SSL_read(tls.get(), buffer, sizeof buffer);
        if (read <= 0) return;
        head.append(buffer, static_cast<std::size_t>(read));
    }
    ++m_requests;
    constexpr std::string_view answer =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n"
        "Connection: close\r\n\r\n{}";
    SSL_write(tls.get(), answer.data(), static_cast<int>(answer.size()));
    SSL_shutdown(tls.get());
}

} // namespace tallisk::testing
