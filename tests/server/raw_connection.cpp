/*
 * A client socket that speaks raw bytes to a loopback server, with no HTTP layer to correct or
 * complete them. The constructor either leaves a connected descriptor in fd_ or leaves it at -1,
 * and the other methods test for that before touching the socket. Read and ClosedWithin share one
 * pattern: fix a deadline, then poll for whatever time is left before each recv, so that data
 * trickling in cannot stretch the wait.
 */
#include "tests/server/raw_connection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace servertest {
namespace {
using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(const std::string& address, int port) {
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &at.sin_addr);
    return at;
}

// Clamped at zero because poll takes a negative timeout as wait forever; a passed deadline still
// gets one check that does not block.
int MillisLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

RawConnection::RawConnection(int port, const std::string& source) {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return;
    const sockaddr_in from = Loopback(source, 0);
    const sockaddr_in to = Loopback("127.0.0.1", port);
    // Binding to port 0 fixes the source address while the system picks the port, and has to come
    // before connect, which would otherwise choose the address itself.
    if (bind(fd_, reinterpret_cast<const sockaddr*>(&from), sizeof(from)) != 0 ||
        connect(fd_, reinterpret_cast<const sockaddr*>(&to), sizeof(to)) != 0) {
        close(fd_);
        fd_ = -1;
    }
}

RawConnection::~RawConnection() {
    if (fd_ >= 0) close(fd_);
}

// MSG_NOSIGNAL turns a write to a closed connection into an error return, where SIGPIPE would end
// the test process. A partial write counts as failure too.
bool RawConnection::Send(const std::string& bytes) {
    return fd_ >= 0 &&
           send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

std::string RawConnection::Read(std::chrono::milliseconds wait) {
    std::string text;
    const auto deadline = Clock::now() + wait;
    while (fd_ >= 0) {
        pollfd ready{fd_, POLLIN, 0};
        if (poll(&ready, 1, MillisLeft(deadline)) <= 0) break;
        char buffer[4096];
        const ssize_t got = recv(fd_, buffer, sizeof(buffer), 0);
        // Zero means the server closed its side and a negative value an error; either way the text
        // gathered so far is returned.
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

bool RawConnection::ClosedWithin(std::chrono::milliseconds wait) {
    const auto deadline = Clock::now() + wait;
    while (fd_ >= 0) {
        pollfd ready{fd_, POLLIN, 0};
        if (poll(&ready, 1, MillisLeft(deadline)) <= 0) return false;
        char buffer[4096];
        // Bytes that arrive are thrown away, so an answer sent just before the close does not
        // count as the close. A reset counts as closed.
        if (recv(fd_, buffer, sizeof(buffer), 0) <= 0) return true;
    }
    return true;
}

}  // namespace servertest
