#pragma once

namespace tallisk::testing {

// A TCP socket bound to a free port of 127.0.0.1 that the system chose. The servers of the tests
// listen on one; one that never listens refuses every connection.
struct LoopbackSocket {
    int socket = -1;
    int port = 0;

    // Throws when no socket can be had, or it cannot listen.
    static LoopbackSocket bound(bool listening, int backlog = 8);
};

// A port of 127.0.0.1 that stays bound, but never listens, for as long as this lives: every
// connection to it is refused, and no other server can take it meanwhile.
class ClosedPort {
public:
    ClosedPort();
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    ~ClosedPort();

    int port() const { return m_socket.port; }

private:
    LoopbackSocket m_socket;
};

} // namespace tallisk::testing
