#pragma once
// The checks every API request passes before an endpoint sees it: the access
// token, the signature over the form fields in received order, the clock
// window, and a nonce and a signature not seen before. A refusal carries the
// HTTP status and a short code for the JSON error; it never echoes a token or
// a signature.
//
// The signature covers the form fields only, so the signed "timestamp" field
// is what dates a request: it is required, it must lie within the clock
// window, and within `fieldSkewMs` of the header timestamp (the game takes
// both within milliseconds). An accepted signature is remembered for twice
// the window, the longest its timestamp field can stay acceptable, so the
// same fields cannot be sent again under a fresh nonce.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "net/form_fields.h"
#include "net/request_signing.h"
#include "server/game_store.h"

namespace server {

struct GuardConfig {
    net::SigningKeys keys;
    std::int64_t windowMs = 5 * 60 * 1000;  // allowed clock difference, either way
    std::int64_t fieldSkewMs = 30 * 1000;   // signed field against header timestamp, either way
    std::size_t maxFields = 16;
};

// The parts of a request the guard reads. A header given more than once is
// passed as std::nullopt so it is refused like a missing one.
struct IncomingRequest {
    std::optional<std::string> token;
    std::optional<std::string> signature;
    std::optional<std::string> timestamp;
    std::optional<std::string> nonce;
    std::string_view body;
};

struct Refusal {
    int status = 400;
    std::string code;     // e.g. "bad_signature"
    std::string message;  // one sentence for people reading the answer
};

struct GuardResult {
    std::optional<Refusal> refusal;  // set when the request must not be served
    net::FormFields fields;          // the decoded fields when it may
};

// Every check but the replay memory: a pure function of its inputs.
[[nodiscard]] GuardResult CheckRequest(const IncomingRequest& request, const GuardConfig& config,
                                       std::int64_t nowMs);

// All checks, the nonce and the signature remembered in `store`.
[[nodiscard]] GuardResult CheckRequest(const IncomingRequest& request, const GuardConfig& config,
                                       GameStore& store, std::int64_t nowMs);

// Equal texts, compared in time that depends only on their lengths.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace server
