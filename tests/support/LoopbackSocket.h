#pragma once

// A listening TCP socket on an ephemeral port of 127.0.0.1, for test and
// benchmark peers written on plain sockets.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

struct LoopbackSocket {
    int fd = -1;
    int port = 0;
};

// Bound and listening with the given backlog; the caller closes `fd`.
inline LoopbackSocket ListenOnLoopback(int backlog) {
    LoopbackSocket socket;
    socket.fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    ::setsockopt(socket.fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket.fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::listen(socket.fd, backlog);
    socklen_t length = sizeof(address);
    ::getsockname(socket.fd, reinterpret_cast<sockaddr*>(&address), &length);
    socket.port = ntohs(address.sin_port);
    return socket;
}

// A loopback port nothing listens on: taken for a moment, then released.
inline int ClosedLoopbackPort() {
    const LoopbackSocket socket = ListenOnLoopback(1);
    ::close(socket.fd);
    return socket.port;
}

} // namespace testsupport
