#pragma once
// Test-side helpers around the frame-polled transport: run one request to
// its end, polling the way a frame loop would, with a cap so a broken
// transport fails the test instead of hanging it.

#include <chrono>
#include <optional>

#include "net/http_transport.h"

namespace net::testing {

// The result, or std::nullopt when the completion did not run within `cap`.
std::optional<HttpResult> SendAndWait(HttpTransport& transport, HttpRequest request,
                                      std::chrono::milliseconds cap = std::chrono::seconds(30));

// Polls until `transport` has nothing in flight or `cap` has passed.
bool DrainTransport(HttpTransport& transport, std::chrono::milliseconds cap = std::chrono::seconds(30));

}  // namespace net::testing
