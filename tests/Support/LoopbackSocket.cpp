/*
 * Binds IPv4 TCP sockets to the loopback address on a port the system picks. The descriptor
 * belongs to whoever asked for it, as LoopbackSocket has no destructor; ClosedPort closes its own.
 */
#include "Support/LoopbackSocket.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

namespace tallisk::testing {

LoopbackSocket LoopbackSocket::bound(bool listening, int backlog)
{
    LoopbackSocket bound;
    bound.socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which asks bind for a free one; getsockname reads back which it
    // was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bound.socket < 0 ||
        ::bind(bound.socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (listening && ::listen(bound.socket, backlog) != 0)) {
        if (bound.socket >= 0) ::close(bound.socket);
        throw std::runtime_error("no socket of 127.0.0.1 could be had");
    }
    socklen_t length = sizeof address;
    ::getsockname(bound.socket, reinterpret_cast<sockaddr*>(&address), &length);
    bound.port = ntohs(address.sin_port);
    return bound;
}

ClosedPort::ClosedPort() : m_socket(LoopbackSocket::bound(false)) {}

ClosedPort::~ClosedPort()
{
    ::close(m_socket.socket);
}

} // namespace tallisk::testing
