#include "Support/UnansweringServer.h"

#include "Support/LoopbackSocket.h"
#include "Text/ASCIIText.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace tallisk::testing {

namespace {

std::string reasonOf(int status)
{
    return status >= 200 && status <= 299 ? "OK" : "Other";
}

// The value of header `name` (lower case) in the header block, or empty.
std::string fieldOf(const std::string& head, const std::string& name)
{
    const std::string lowered = lowercasedASCII(head);
    const auto at = lowered.find("\r\n" + name + ":");
    if (at == std::string::npos) return {};
    const auto start = at + 3 + name.size();
    const auto end = head.find("\r\n", start);
    auto value = head.substr(start, end - start);
    const auto first = value.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : value.substr(first);
}

} // namespace

UnansweringServer::UnansweringServer()
{
    const auto listening = LoopbackSocket::bound(true);
    m_socket = listening.socket;
    m_port = listening.port;
    m_acceptor = std::thread([this] {
        int connection = 0;
        while (!m_stopping) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0) return;
            std::lock_guard lock(m_mutex);
            m_clients.push_back(client);
            m_connections.emplace_back(
                [this, client, number = ++connection] { serve(client, number); });
        }
    });
}

UnansweringServer::~UnansweringServer()
{
    m_stopping = true;
    ::shutdown(m_socket, SHUT_RDWR);
    ::close(m_socket);
    m_acceptor.join();
    {
        std::lock_guard lock(m_mutex);
        for (const int client : m_clients)
            ::shutdown(client, SHUT_RDWR);
    }
    for (auto& connection : m_connections)
        connection.join();
    for (const int client : m_clients)
        ::close(client);
}

void UnansweringServer::on(const std::string& method, const std::string& path,
                           std::vector<Reply> script)
{
    std::lock_guard lock(m_mutex);
    m_scripts[method + " " + path] = std::move(script);
}

std::vector<UnansweringServer::Request> UnansweringServer::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::size_t UnansweringServer::count(const std::string& method, const std::string& path) const
{
    std::size_t found = 0;
    for (const auto& request : requests())
        if (request.method == method && request.path.substr(0, request.path.find('?')) == path)
            ++found;
    return found;
}

UnansweringServer::Reply UnansweringServer::next(const Request& request)
{
    std::lock_guard lock(m_mutex);
    m_requests.push_back(request);
    const auto key = request.method + " " + request.path.substr(0, request.path.find('?'));
    const auto script = m_scripts.find(key);
    if (script == m_scripts.end() || script->second.empty())
        return Reply::answering(404, "nothing scripted");
    Reply reply = script->second.front();
    if (script->second.size() > 1) script->second.erase(script->second.begin());
    return reply;
}

void UnansweringServer::serve(int client, int connection)
{
    std::string buffer;
    char chunk[8192];
    while (true) {
        std::size_t headEnd;
        while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
            const auto got = ::recv(client, chunk, sizeof chunk, 0);
            if (got <= 0) return;
            buffer.append(chunk, static_cast<std::size_t>(got));
        }
        const std::string head = buffer.substr(0, headEnd + 2);
        const auto lengthText = fieldOf(head, "content-length");
        const std::size_t length = lengthText.empty() ? 0 : std::stoul(lengthText);
        while (buffer.size() < headEnd + 4 + length) {
            const auto got = ::recv(client, chunk, sizeof chunk, 0);
            if (got <= 0) return;
            buffer.append(chunk, static_cast<std::size_t>(got));
        }
        Request request;
        const auto firstSpace = head.find(' ');
        const auto secondSpace = head.find(' ', firstSpace + 1);
        request.method = head.substr(0, firstSpace);
        request.path = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        const auto host = fieldOf(head, "host");
        request.host = host.substr(0, host.find(':'));
        request.body = buffer.substr(headEnd + 4, length);
        request.connection = connection;
        buffer.erase(0, headEnd + 4 + length);

        const Reply reply = next(request);
        if (reply.cut) {
            ::shutdown(client, SHUT_RDWR);
            return;
        }
        const bool whole = reply.ending == Ending::whole;
        const std::string answer =
            reply.raw ? *reply.raw
                      : "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) +
                            "\r\nContent-Type: application/json\r\nContent-Length: " +
                            std::to_string(reply.body.size()) + "\r\n\r\n" +
                            (whole ? reply.body : reply.body.substr(0, reply.sentBytes));
        if (::send(client, answer.data(), answer.size(), MSG_NOSIGNAL) < 0) return;
        if (whole) continue;
        switch (reply.ending) {
        case Ending::reset: {
            // A reset drops what the client has not read yet: the status line is given time to
            // arrive first. A zero linger makes the close send a reset instead of an orderly end.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const linger abort{.l_onoff = 1, .l_linger = 0};
            ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
            std::lock_guard lock(m_mutex);
            std::erase(m_clients, client);
            ::close(client);
            return;
        }
        case Ending::stall:
            // Holds the connection until the client closes it or the server stops.
            while (::recv(client, chunk, sizeof chunk, 0) > 0) {
            }
            return;
        default:
            ::shutdown(client, SHUT_RDWR);
            return;
        }
    }
}

} // namespace tallisk::testing
