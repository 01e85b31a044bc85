#pragma once
// The checks every API request passes before an endpoint sees it: the access
// token, the signature over the form fields in received order, the clock
// window, and a nonce not seen before. A refusal carries the HTTP status and a
// short code for the JSON error; it never echoes a token or a signature.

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

GuardResult CheckRequest(const IncomingRequest& request, const GuardConfig& config, GameStore& store,
                         std::int64_t nowMs);

// Equal texts, compared in time that depends only on their lengths.
bool ConstantTimeEquals(std::string_view a, std::string_view b);

}  // namespace server
