#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace tallisk::testing {

// A plain HTTP/1.1 server on 127.0.0.1 for the faults an ordinary server cannot stage: it reads a
// whole request, records it as taken (its work done), then closes the connection without a byte
// of answer, or breaks its answer off after the status line. Other requests get their scripted
// answer and the connection stays open, so a client may reuse it for the request that is cut.
// Pair it with LocalTransport for https addresses.
class UnansweringServer {
public:
    // How an answer that began ends after its headers and the first `sentBytes` of its body.
    enum class Ending {
        whole, // the rest of the body, the connection kept
        close, // an orderly close
        reset, // a reset (RST)
        stall, // nothing more until the client gives up
    };

    struct Reply {
        int status = 200;
        std::string body;
        // Close after reading the request, answering nothing.
        bool cut = false;
        Ending ending = Ending::whole;
        std::size_t sentBytes = 0;
        // The answer's bytes exactly as they go out, head included, in place of a built answer.
        std::optional<std::string> raw;

        static Reply closing()
        {
            return Reply{.status = 0,
                         .body = {},
                         .cut = true,
                         .ending = Ending::whole,
                         .sentBytes = 0,
                         .raw = std::nullopt};
        }
        static Reply answering(int status, std::string body)
        {
            return Reply{.status = status,
                         .body = std::move(body),
                         .cut = false,
                         .ending = Ending::whole,
                         .sentBytes = 0,
                         .raw = std::nullopt};
        }
        // `bytes` as they stand (a head that is no HTTP, a body that cannot be decoded, ...), then
        // `ending`.
        static Reply verbatim(std::string bytes, Ending ending)
        {
            return Reply{.status = 0,
                         .body = {},
                         .cut = false,
                         .ending = ending,
                         .sentBytes = 0,
                         .raw = std::move(bytes)};
        }
        // The status line and headers (declaring the whole body's length), `sentBytes` of the
        // body, then `ending`.
        static Reply breaking(int status, std::string body, Ending ending, std::size_t sentBytes)
        {
            return Reply{.status = status,
                         .body = std::move(body),
                         .cut = false,
                         .ending = ending,
                         .sentBytes = sentBytes,
                         .raw = std::nullopt};
        }
    };

    struct Request {
        std::string method;
        std::string host; // from the Host field, without port
        std::string path; // as sent, query included
        std::string body;
        int connection = 0; // counts from 1 in the order connections were accepted
    };

    UnansweringServer();
    UnansweringServer(const UnansweringServer&) = delete;
    UnansweringServer& operator=(const UnansweringServer&) = delete;
    ~UnansweringServer();

    int port() const { return m_port; }

    // Each matching request takes the next reply of the script; the last one repeats. `path` is
    // matched without the query. Unmatched requests get a 404.
    void on(const std::string& method, const std::string& path, std::vector<Reply> script);

    std::vector<Request> requests() const;
    std::size_t count(const std::string& method, const std::string& path) const;

private:
    void serve(int client, int connection);
    Reply next(const Request& request);

    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stopping{false};
    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<Reply>> m_scripts;
    std::vector<Request> m_requests;
    std::vector<int> m_clients;
    std::thread m_acceptor;
    std::vector<std::thread> m_connections;
};

} // namespace tallisk::testing
