/*
 * Runs a tiny HTTP peer on a background thread, driven by one poll() loop. The constructor opens
 * the listener and a wake-up pipe, then starts Serve(), which accepts clients, collects their
 * bytes and, once a request is whole, records it and sends the fixed response if there is one. The
 * destructor writes to the pipe to end the loop. The test thread shares lastRequest_ under mutex_
 * and the connection count as an atomic.
 */
#include "tests/net/support/canned_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

namespace net::testing {
namespace {
int ListenOnLoopback(int& port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at zero, so bind() lets the system choose a free one and getsockname()
    // reads it back. Tests can then run side by side without agreeing on port numbers.
    socklen_t length = sizeof(address);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 16) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot listen on loopback");
    }
    port = ntohs(address.sin_port);
    return fd;
}

// True once the bytes read so far hold a whole request (headers and body).
bool HasWholeRequest(const std::string& data) {
    const auto end = data.find("\r\n\r\n");
    if (end == std::string::npos) return false;
    std::size_t bodyLength = 0;
    const auto header = data.find("Content-Length: ");
    // The 16 skips the text "Content-Length: ". A match beyond the blank line belongs to the body
    // and is ignored; without the header the body length stays 0, so a GET is whole at its blank
    // line.
    if (header != std::string::npos && header < end) bodyLength = std::stoul(data.substr(header + 16));
    return data.size() >= end + 4 + bodyLength;
}
}  // namespace

CannedPeer CannedPeer::Answering(std::string rawResponse) {
    // The move constructor is deleted, so this relies on the object being built directly in the
    // caller's variable. That also keeps the `this` held by the thread valid.
    return CannedPeer(std::move(rawResponse));
}

CannedPeer CannedPeer::Silent() {
    return CannedPeer(std::nullopt);
}

std::string CannedPeer::Response(int status, const std::string& body, const std::string& contentType) {
    return "HTTP/1.1 " + std::to_string(status) + " Canned\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

CannedPeer::CannedPeer(std::optional<std::string> rawResponse) : response_(std::move(rawResponse)) {
    listener_ = ListenOnLoopback(port_);
    if (pipe(wake_) != 0) throw std::runtime_error("pipe");
    // Started last, because Serve() uses the listener and the pipe at once.
    thread_ = std::thread([this] { Serve(); });
}

CannedPeer::~CannedPeer() {
    const char stop = 'x';
    (void)!write(wake_[1], &stop, 1);
    // The descriptors are closed after the join, so the thread cannot poll one that is already
    // closed or reused.
    thread_.join();
    close(listener_);
    close(wake_[0]);
    close(wake_[1]);
}

std::string CannedPeer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

std::string CannedPeer::LastRequest() const {
    std::lock_guard lock(mutex_);
    return lastRequest_;
}

void CannedPeer::Serve() {
    struct Client {
        int fd;
        std::string received;
        bool answered = false;
    };
    std::vector<Client> clients;
    for (;;) {
        // Slot 0 is the pipe, slot 1 the listener, and client i sits in slot i + 2. The list is
        // rebuilt on each turn because clients come and go.
        std::vector<pollfd> waiting = {{wake_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        for (const auto& client : clients) waiting.push_back({client.fd, POLLIN, 0});
        // A signal can interrupt poll(), so an error means another try.
        if (poll(waiting.data(), waiting.size(), -1) < 0) continue;
        if (waiting[0].revents) break;
        if (waiting[1].revents & POLLIN) {
            const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                ++connections_;
                clients.push_back({fd, {}});
            }
        }
        const std::size_t polled = waiting.size() - 2;  // a client accepted just now was not polled
        for (std::size_t i = 0; i < polled; ++i) {
            if (!(waiting[i + 2].revents & (POLLIN | POLLHUP))) continue;
            Client& client = clients[i];
            char buffer[4096];
            const ssize_t got = read(client.fd, buffer, sizeof(buffer));
            if (got <= 0) {
                close(client.fd);
                // Only marked here: erasing now would shift the later clients away from their poll
                // slots.
                client.fd = -1;
                continue;
            }
            client.received.append(buffer, static_cast<std::size_t>(got));
            if (!client.answered && HasWholeRequest(client.received)) {
                // Stored before the answer goes out, so a test that has its response can already
                // read the request through LastRequest().
                std::lock_guard lock(mutex_);
                lastRequest_ = client.received;
            }
            if (response_ && !client.answered && HasWholeRequest(client.received)) {
                (void)!write(client.fd, response_->data(), response_->size());
                client.answered = true;
                // Ends the sending side but keeps reading until the client closes, so the client
                // sees a clean end of the response.
                shutdown(client.fd, SHUT_WR);
            }
        }
        std::erase_if(clients, [](const Client& client) { return client.fd < 0; });
    }
    for (const auto& client : clients) close(client.fd);
}

}  // namespace net::testing
