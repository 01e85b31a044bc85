/*
 * Stands in for a frame loop: each turn waits up to 50 ms for network activity and then calls
 * Poll(), where completions run. Both helpers measure their cap on the steady clock, so a change
 * of the system time cannot stretch or cut it.
 */
#include "tests/net/support/transport_wait.h"

namespace net::testing {

bool DrainTransport(HttpTransport& transport, std::chrono::milliseconds cap) {
    const auto deadline = std::chrono::steady_clock::now() + cap;
    // An idle transport skips the loop and counts as drained, whatever the cap.
    while (transport.InFlight() > 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        transport.WaitForActivity(std::chrono::milliseconds(50));
        transport.Poll();
    }
    return true;
}

std::optional<HttpResult> SendAndWait(HttpTransport& transport, HttpRequest request,
                                      std::chrono::milliseconds cap) {
    std::optional<HttpResult> result;
    transport.Send(std::move(request), [&](const HttpResult& done) { result = done; });
    const auto deadline = std::chrono::steady_clock::now() + cap;
    while (!result && std::chrono::steady_clock::now() < deadline) {
        transport.WaitForActivity(std::chrono::milliseconds(50));
        transport.Poll();
    }
    return result;
}

}  // namespace net::testing
