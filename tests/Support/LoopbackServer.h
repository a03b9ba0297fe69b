#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tallisk::testing {

// An HTTP server on 127.0.0.1 (a free port chosen by the system) for tests: it answers by method,
// host (the Host field, without port) and path with scripted answers, and records every request it
// receives. Pair it with LoopbackTransport to send store addresses (https://<store host>/...) here.
// Stops, ending any stall, when it goes out of scope.
class LoopbackServer {
public:
    struct Answer {
        int status = 200;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        std::string contentType = "text/plain; charset=utf-8";
        // Waits this long before answering at all.
        std::chrono::milliseconds stall{0};
        // Sends this many bytes of the body, then waits `pause`; then sends the rest, or closes
        // the connection when `closeAtPause` (the declared length is never reached).
        std::optional<std::size_t> pauseAfter;
        std::chrono::milliseconds pause{0};
        bool closeAtPause = false;

        // The file tests/fixtures/<relative> as the body, its type guessed from its extension.
        static Answer fixture(const std::filesystem::path& relative, int status = 200);
        static Answer text(std::string body, int status = 200);
        static Answer withStatus(int status);
    };

    struct Request {
        std::string method;
        std::string host;                           // from the Host field, without port
        std::string path;                           // decoded, without query
        std::string target;                         // as sent: path and query
        std::map<std::string, std::string> headers; // names in lower case
        std::string body;
        std::chrono::steady_clock::time_point arrival;
        std::chrono::system_clock::time_point clockTime; // arrival on the clock set by setClock
        int remotePort = 0; // the client's port: one per connection while it stays open
    };

    LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer();

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    std::string baseURL() const;

    // Each matching request takes the next answer of the script; the last one repeats. `host` "*"
    // matches any host; `path` may carry "?query" to match only that exact target. A HEAD request
    // falls back to the GET script. Unmatched requests get a 404 saying so.
    void on(std::string method, std::string host, std::string path, std::vector<Answer> script);
    void on(std::string method, std::string host, std::string path, Answer answer);

    // Runs on every request before the scripts; an answer it gives is sent instead of the
    // script's (which is then not taken). For servers that check credentials, say. Set it before
    // the first request.
    void setGate(std::function<std::optional<Answer>(const Request&)> gate);

    // Stamps each recorded request with this clock (a FakeSleeper's, say) as well.
    void setClock(std::function<std::chrono::system_clock::time_point()> clock);

    std::vector<Request> requests() const;
    // Waits (really) until at least `count` requests arrived; false when `timeout` passed first.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    int m_port = 0;
};

} // namespace tallisk::testing
