#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>

namespace tallisk::testing {

// An HTTPS server on 127.0.0.1 whose certificate, made when it starts, names another host: a
// client that checks the server's name ends the exchange in the handshake, before a byte of its
// request is sent. Any request that does get through is counted and answered 200 "{}", so a test
// sees a client that let it through. Point the curl transport at it with `connectTo`.
class WrongNameServer {
public:
    explicit WrongNameServer(std::string certifiedName = "elsewhere.invalid");
    WrongNameServer(const WrongNameServer&) = delete;
    WrongNameServer& operator=(const WrongNameServer&) = delete;
    ~WrongNameServer();

    int port() const { return m_port; }
    // "127.0.0.1:<port>", for CurlTransport::Options::connectTo.
    std::string connectTo() const { return "127.0.0.1:" + std::to_string(m_port); }

    // Connections accepted, whatever became of their handshake.
    std::size_t connections() const { return m_connections; }
    // Requests read after a completed handshake.
    std::size_t requests() const { return m_requests; }

private:
    void serve(int client);

    struct Tls;
    std::unique_ptr<Tls> m_tls;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::atomic<std::size_t> m_connections{0};
    std::atomic<std::size_t> m_requests{0};
    std::thread m_acceptor;
};

} // namespace tallisk::testing
