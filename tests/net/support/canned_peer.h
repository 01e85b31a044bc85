#pragma once
// A loopback HTTP peer for transport tests: it either answers every request
// with one fixed raw response, or accepts connections and never says a word.
// It runs on its own thread so the transport under test can stay single-threaded.

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace net::testing {

class CannedPeer {
public:
    // Answers each request with `rawResponse` (status line, headers, body).
    static CannedPeer Answering(std::string rawResponse);
    // Accepts and reads, never answers, keeps connections open.
    static CannedPeer Silent();

    // A complete HTTP/1.1 response with a Content-Length and Connection: close.
    static std::string Response(int status, const std::string& body,
                                const std::string& contentType = "application/json");

    CannedPeer(CannedPeer&& other) = delete;
    ~CannedPeer();

    int Port() const { return port_; }
    std::string Url(const std::string& path = "api/v1/adstatus") const;
    int Connections() const { return connections_; }
    // The raw bytes of the last whole request received (headers and body).
    std::string LastRequest() const;

private:
    explicit CannedPeer(std::optional<std::string> rawResponse);
    void Serve();

    std::optional<std::string> response_;
    int listener_ = -1;
    int wake_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::string lastRequest_;
    std::thread thread_;
};

}  // namespace net::testing
