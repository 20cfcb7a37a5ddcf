/*
 * Measures the round trip to a host on a detached thread for each ping. Start creates a shared
 * state, gives one reference to the thread and one to the returned probe, and the two sides then
 * talk through its atomics. The thread resolves the address, then sends an ICMP echo if the system
 * allows that socket, or else tries a TCP connection. A failure, a cancel or the deadline ends the
 * thread without setting done.
 */
#include "engine/net/SystemPing.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

// Longest single wait in poll, and so roughly how late a cancel or the deadline may be noticed
// while waiting.
constexpr int kPollSliceMs = 50;
constexpr uint16_t kResolverPort = 53;
constexpr uint16_t kWebPort = 443;

// Shared by the probe and its thread: the thread writes done and timeMs, the probe writes
// cancelled.
struct ProbeState {
    std::atomic<bool> done{false};
    std::atomic<int> timeMs{-1};
    std::atomic<bool> cancelled{false};
};

class ThreadProbe : public PingProbe {
public:
    explicit ThreadProbe(std::shared_ptr<ProbeState> state) : _state(std::move(state)) {}
    // Pairs with the release store in RunProbe: once done reads true, timeMs is already set.
    bool isDone() const override { return _state->done.load(std::memory_order_acquire); }
    int time() const override { return _state->timeMs.load(std::memory_order_acquire); }
    void Cancel() override { _state->cancelled.store(true, std::memory_order_release); }

private:
    std::shared_ptr<ProbeState> _state;
};

// Closes a descriptor when it leaves scope.
struct Socket {
    explicit Socket(int fd) : fd(fd) {}
    ~Socket() {
        // A failed socket call leaves -1 here, which must not be closed.
        if (fd >= 0) ::close(fd);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd;
};

// Waits for `events` on the socket in short slices, so a cancel or the
// probe's end is noticed soon. True when the socket is ready.
bool WaitReady(int fd, short events, const ProbeState& state, Clock::time_point deadline) {
    while (!state.cancelled.load(std::memory_order_acquire) && Clock::now() < deadline) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, kPollSliceMs);
        if (ready > 0) return true;
        // A signal only interrupts the wait, so EINTR goes round again; other errors end it.
        if (ready < 0 && errno != EINTR) return false;
    }
    return false;
}

bool IcmpEcho(const sockaddr_in& target, const ProbeState& state, Clock::time_point deadline) {
    Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, IPPROTO_ICMP));
    if (socket.fd < 0) return false;
    // The kernel fills in the identifier and the checksum of a ping socket.
    icmphdr echo{};
    echo.type = ICMP_ECHO;
    echo.un.echo.sequence = htons(1);
    if (::sendto(socket.fd, &echo, sizeof(echo), 0, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) < 0)
        return false;
    // Loops because a wake-up may bring nothing readable or a message other than an echo reply;
    // the deadline bounds the whole loop, not each wait.
    while (WaitReady(socket.fd, POLLIN, state, deadline)) {
        icmphdr reply{};
        const ssize_t got = ::recv(socket.fd, &reply, sizeof(reply), 0);
        if (got >= static_cast<ssize_t>(sizeof(reply)) && reply.type == ICMP_ECHOREPLY) return true;
        if (got < 0 && errno != EAGAIN && errno != EINTR) return false;
    }
    return false;
}

// Takes target by value because it fills in the port on its own copy.
bool TcpKnock(sockaddr_in target, uint16_t port, const ProbeState& state, Clock::time_point deadline) {
    Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
    if (socket.fd < 0) return false;
    target.sin_port = htons(port);
    if (::connect(socket.fd, reinterpret_cast<const sockaddr*>(&target), sizeof(target)) == 0) return true;
    if (errno == ECONNREFUSED) return true;
    // A non-blocking connect normally reports EINPROGRESS. The socket turns writable when the
    // attempt ends, whether it worked or failed, so SO_ERROR has to be read to tell which.
    if (errno != EINPROGRESS) return false;
    if (!WaitReady(socket.fd, POLLOUT, state, deadline)) return false;
    int error = 0;
    socklen_t length = sizeof(error);
    if (::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return false;
    // A refusal is an answer too: the host is there.
    return error == 0 || error == ECONNREFUSED;
}

void RunProbe(const std::string& address, const std::shared_ptr<ProbeState>& state) {
    // Set before the name lookup, so a slow lookup uses up part of the probe's lifetime.
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(SystemPing::kProbeLifetimeSeconds));
    sockaddr_in target{};
    target.sin_family = AF_INET;
    const bool isAddress = ::inet_pton(AF_INET, address.c_str(), &target.sin_addr) == 1;
    if (!isAddress) {
        addrinfo hints{};
        // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(address.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return;
        // Copies the address out before the list that holds it is freed.
        target.sin_addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
        ::freeaddrinfo(found);
    }
    // Started after the lookup, so the reported time covers the echo or connection and not name
    // resolution.
    const auto start = Clock::now();
    const bool answered = SystemPing::AvailableMethod() == PingMethod::IcmpDatagram
                              ? IcmpEcho(target, *state, deadline)
                              : TcpKnock(target, isAddress ? kResolverPort : kWebPort, *state, deadline);
    if (!answered) return;
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    // The time is stored before done, so a reader that sees done never gets the initial -1. Part
    // milliseconds are cut off: 12.9 ms reads as 12, and under 1 ms as 0.
    state->timeMs.store(static_cast<int>(elapsed.count()), std::memory_order_release);
    state->done.store(true, std::memory_order_release);
}

} // namespace

std::unique_ptr<PingProbe> SystemPing::Start(const std::string& address) {
    auto state = std::make_shared<ProbeState>();
    // The thread keeps its own share of the state, so a probe dropped early
    // leaves it nothing dangling; it ends on its own within the lifetime.
    std::thread([address, state] { RunProbe(address, state); }).detach();
    return std::make_unique<ThreadProbe>(state);
}

PingMethod SystemPing::AvailableMethod() {
    // Tried once per process by opening an ICMP datagram socket, which Linux permits only to
    // certain groups. Initialising a local static is thread-safe, so probe threads may arrive here
    // together.
    static const PingMethod method = [] {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
        if (fd < 0) return PingMethod::TcpConnect;
        ::close(fd);
        return PingMethod::IcmpDatagram;
    }();
    return method;
}

} // namespace engine
