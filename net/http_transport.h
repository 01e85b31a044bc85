#pragma once
// HTTP client for the frame loop: transfers run inside libcurl's multi
// interface and advance only when Poll() is called, which never waits. There
// are no threads of ours; completions run inside Poll() on the caller's thread.
//
// Addresses must pass IsPermittedAddress (https, or http to loopback); others
// end as failed transfers. Every transfer is bounded in time, so a peer that
// accepts and never answers cannot hold a caller's "busy" state forever.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "net/http_message.h"

namespace net {

struct TransportOptions {
    std::chrono::milliseconds connectTimeout{3000};
    std::chrono::milliseconds totalTimeout{8000};
    // A transfer slower than this many bytes per second for lowSpeedTime is cut.
    long lowSpeedBytesPerSecond = 1;
    std::chrono::seconds lowSpeedTime{5};
    std::size_t maxResponseBytes = 1024 * 1024;
    // Extra certificate authority file (a private deployment or a test);
    // empty uses the system's store. Verification is never switched off.
    std::string caFile;
};

class HttpTransport {
public:
    // Runs once per transfer, inside Poll(). status 0 means no answer.
    using Completion = std::function<void(const HttpResult&)>;

    explicit HttpTransport(TransportOptions options = {});
    ~HttpTransport();  // transfers still running are dropped; their completions never run
    HttpTransport(const HttpTransport&) = delete;
    HttpTransport& operator=(const HttpTransport&) = delete;

    // Starts the request (a form POST, or a GET when request.method says so).
    // `done` runs in a later Poll(), never inside Send().
    void Send(HttpRequest request, Completion done);

    // Advances every transfer without blocking and runs finished completions.
    void Poll();

    // Transfers started and not yet completed (refused ones included).
    std::size_t InFlight() const;

    // Sleeps until a transfer has something to do or `atMost` has passed.
    // For tools and tests that have no frame loop; the game never calls it.
    void WaitForActivity(std::chrono::milliseconds atMost);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace net
