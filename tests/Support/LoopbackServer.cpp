/*
 * Runs an HTTP server on its own thread and answers each request from scripts the test has set. A
 * request is first recorded, then offered to the gate, then looked up in the scripts; what comes
 * out is sent at once, after a stall, or in two parts with a pause between. The test's thread and
 * the server's threads share one State, guarded by its mutex. One condition variable serves both
 * directions: it wakes tests waiting for requests, and handlers whose stall or pause is cut short
 * by the stop.
 */
#include "Support/LoopbackServer.h"

#include "Support/Fixtures.h"
#include "Text/ASCIIText.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tallisk::testing {

namespace {

// Only the last suffix counts, in any letter case: "page.HTM" is HTML, while "list.json.gz" is
// gzip, not JSON. An unknown or missing suffix gives plain text.
std::string contentTypeFor(const std::filesystem::path& file)
{
    auto extension = lowercasedASCII(file.extension().string());
    if (extension == ".json") return "application/json; charset=utf-8";
    if (extension == ".html" || extension == ".htm") return "text/html; charset=utf-8";
    if (extension == ".xml" || extension == ".plist") return "text/xml; charset=utf-8";
    if (extension == ".png") return "image/png";
    if (extension == ".jpg" || extension == ".jpeg") return "image/jpeg";
    if (extension == ".gz") return "application/gzip";
    return "text/plain; charset=utf-8";
}

// The port is cut off and the name put in lower case, so "Shop:80" becomes "shop". A bracketed
// IPv6 host has colons of its own and is cut at the bracket instead: in "[::1]:80" the bracket
// closes at index 4, so three characters are taken from index 1, giving "::1".
std::string hostOf(const httplib::Request& request)
{
    std::string host = request.get_header_value("Host");
    if (host.starts_with("[")) {
        auto end = host.find(']');
        return lowercasedASCII(
            host.substr(1, end == std::string::npos ? std::string::npos : end - 1));
    }
    return lowercasedASCII(host.substr(0, host.find(':')));
}

} // namespace

// Held through a pointer, so its address stays the same for the handlers that keep it. Everything
// below the mutex is read and written under it once the server runs.
struct LoopbackServer::State {
    httplib::Server server;
    std::thread thread;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    std::map<std::string, std::vector<Answer>> scripts; // key: method, host, path
    // How many answers each key has given. It goes on counting past the end of the script, and is
    // clamped where it is read.
    std::map<std::string, std::size_t> taken;
    std::vector<Request> requests;
    std::function<std::chrono::system_clock::time_point()> clock;
    std::function<std::optional<Answer>(const Request&)> gate;

    static std::string key(const std::string& method, const std::string& host,
                           const std::string& path)
    {
        return method + " " + host + " " + path;
    }

    // Waits `duration` unless the server stops first; true when it stopped.
    bool wait(std::chrono::milliseconds duration)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, duration, [this] { return stopping; });
    }

    // The caller must hold the mutex. Keys are tried from the most exact to the loosest: the
    // method, then the named host before "*", then the full target before the bare path. So a
    // named host with a bare path wins over "*" with the exact query, and GET scripts are tried
    // for a HEAD only after its own four keys.
    std::optional<Answer> next(const std::string& method, const std::string& host,
                               const std::string& path, const std::string& target)
    {
        std::vector<std::string> keys;
        for (const std::string& tryMethod :
             {method, method == "HEAD" ? std::string("GET") : method})
            for (const std::string& tryHost : {host, std::string("*")})
                for (const std::string& tryPath : {target, path})
                    keys.push_back(key(tryMethod, tryHost, tryPath));
        for (const auto& candidate : keys) {
            auto found = scripts.find(candidate);
            // An empty script counts as none, which also keeps the size() - 1 below from wrapping
            // round.
            if (found == scripts.end() || found->second.empty()) continue;
            std::size_t& index = taken[candidate];
            // With two answers, the indexes 0, 1, 2, 3 pick answers 0, 1, 1, 1: the last one
            // repeats.
            const Answer& answer = found->second[std::min(index, found->second.size() - 1)];
            ++index;
            return answer;
        }
        return std::nullopt;
    }

    void handle(const httplib::Request& request, httplib::Response& response)
    {
        Request recorded;
        recorded.method = request.method;
        recorded.host = hostOf(request);
        recorded.path = request.path;
        recorded.target = request.target;
        // A header sent more than once keeps the first value met, since emplace does not replace.
        for (const auto& [name, value] : request.headers)
            recorded.headers.emplace(lowercasedASCII(name), value);
        recorded.body = request.body;
        recorded.arrival = std::chrono::steady_clock::now();
        recorded.remotePort = request.remote_port;

        std::optional<Answer> answer;
        {
            // The clock and the gate run while this lock is held, so neither may call back into
            // the server's own methods, which take the same mutex. In return, recording a request
            // and taking its answer are one step, even when requests arrive together.
            std::lock_guard lock(mutex);
            recorded.clockTime = clock ? clock() : std::chrono::system_clock::now();
            // Recorded before an answer is sought, so requests that the gate answers or that end
            // in a 404 are counted too.
            requests.push_back(recorded);
            if (gate) answer = gate(recorded);
            if (!answer)
                answer = next(recorded.method, recorded.host, recorded.path, recorded.target);
        }
        // Comes before any stall, so a waiting test learns of the request while its answer is
        // still held back.
        changed.notify_all();
        if (!answer) {
            response.status = 404;
            response.set_content("no answer scripted for " + recorded.method + " " + recorded.host +
                                     " " + recorded.target,
                                 "text/plain");
            return;
        }
        if (answer->stall.count() > 0 && wait(answer->stall)) return;
        response.status = answer->status;
        for (const auto& [name, value] : answer->headers)
            response.set_header(name, value);
        if (answer->body.empty()) {
            response.set_content(answer->body, answer->contentType);
            return;
        }
        // Every answer goes out through a provider of known length, which the server sends as it
        // stands. Handed whole, the server would compress it for a client that accepts brotli, at
        // the encoder's slowest setting: seconds for a large answer on a busy machine, while no
        // byte flows and the client's idle limit runs out.
        auto body = std::make_shared<std::string>(answer->body);
        // For a body of 10 bytes, a pauseAfter of 4 splits at 4; 50 or none splits at 10, so the
        // first write sends everything and the pause is never reached. A pauseAfter of 0 pauses
        // before the first byte.
        const std::size_t split = std::min(answer->pauseAfter.value_or(body->size()), body->size());
        auto pause = answer->pause;
        bool closeAtPause = answer->closeAtPause;
        response.set_content_provider(
            body->size(), answer->contentType,
            [this, body, split, pause, closeAtPause](std::size_t offset, std::size_t,
                                                     httplib::DataSink& sink) {
                if (offset < split) {
                    sink.write(body->data() + offset, split - offset);
                    return true;
                }
                // Returning false breaks off the transfer short of the declared length, both for
                // closeAtPause and when the server stops during the pause.
                if (wait(pause) || closeAtPause) return false;
                sink.write(body->data() + offset, body->size() - offset);
                return true;
            });
    }
};

LoopbackServer::Answer LoopbackServer::Answer::fixture(const std::filesystem::path& relative,
                                                       int status)
{
    Answer answer;
    answer.status = status;
    answer.body = fixtureBytes(relative);
    answer.contentType = contentTypeFor(relative);
    return answer;
}

LoopbackServer::Answer LoopbackServer::Answer::text(std::string body, int status)
{
    Answer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}

// The body stays empty, so the answer is set directly and no pause applies; a stall still does.
LoopbackServer::Answer LoopbackServer::Answer::withStatus(int status)
{
    Answer answer;
    answer.status = status;
    return answer;
}

LoopbackServer::LoopbackServer() : m_state(std::make_unique<State>())
{
    // The raw pointer holds for as long as handlers can run, because the destructor joins the
    // server's thread before the State goes.
    auto handler = [state = m_state.get()](const httplib::Request& request,
                                           httplib::Response& response) {
        state->handle(request, response);
    };
    auto& server = m_state->server;
    server.Get(".*", handler); // HEAD comes here too
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);
    server.Options(".*", handler);
    server.set_keep_alive_timeout(1);
    // An answer goes out as its head, then its body: with Nagle's rule the body waited for the
    // client's delayed acknowledgement of the head, some 40 ms, on every exchange.
    server.set_tcp_nodelay(true);
    // Connections stay open as long as the client keeps them, so tests can count them.
    server.set_keep_alive_max_count(1000);
    m_port = server.bind_to_any_port("127.0.0.1");
    // Thrown before the thread starts: no destructor runs for an object whose constructor throws,
    // and destroying a joinable std::thread would end the process.
    if (m_port <= 0) throw std::runtime_error("the loopback server could not bind a port");
    m_state->thread = std::thread([&server] { server.listen_after_bind(); });
    // A stop before the loop runs would be lost, leaving the destructor waiting for ever.
    while (!server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Handlers are woken before the join, as one still in a long stall would otherwise hold it up. The
// flag is set under the mutex so that a handler about to wait cannot miss it.
LoopbackServer::~LoopbackServer()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->stopping = true;
    }
    m_state->changed.notify_all();
    m_state->server.stop();
    if (m_state->thread.joinable()) m_state->thread.join();
}

std::string LoopbackServer::baseURL() const
{
    return "http://127.0.0.1:" + std::to_string(m_port);
}

void LoopbackServer::on(std::string method, std::string host, std::string path,
                        std::vector<Answer> script)
{
    std::lock_guard lock(m_state->mutex);
    // The host gets the same lower case as hostOf gives, or the keys would not meet. Method and
    // path are compared as written.
    auto key = State::key(method, host == "*" ? host : lowercasedASCII(host), path);
    m_state->scripts[key] = std::move(script);
    // A script set again for the same key starts from its first answer.
    m_state->taken[key] = 0;
}

void LoopbackServer::on(std::string method, std::string host, std::string path, Answer answer)
{
    on(std::move(method), std::move(host), std::move(path), std::vector<Answer>{std::move(answer)});
}

void LoopbackServer::setGate(std::function<std::optional<Answer>(const Request&)> gate)
{
    std::lock_guard lock(m_state->mutex);
    m_state->gate = std::move(gate);
}

void LoopbackServer::setClock(std::function<std::chrono::system_clock::time_point()> clock)
{
    std::lock_guard lock(m_state->mutex);
    m_state->clock = std::move(clock);
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->requests;
}

// The count covers all requests since the server started, not those since this call, so it returns
// at once when enough have already come.
bool LoopbackServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_state->mutex);
    return m_state->changed.wait_for(lock, timeout,
                                     [&] { return m_state->requests.size() >= count; });
}

} // namespace tallisk::testing
