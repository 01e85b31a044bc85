/*
 * Decides whether one signed form request may be served. The first CheckRequest works from its
 * arguments alone and stops at the first failure: headers, token, form body, signature, times,
 * then the shape of the nonce. The second one, which takes a store, runs all of that first and
 * only then records nonce and signature, so a request refused earlier leaves nothing in the replay
 * memory. Both answer with a GuardResult whose fields are filled only when it carries no refusal.
 */
#include "server/request_guard.h"

#include <openssl/crypto.h>

#include <charconv>

#include "server/form_body.h"

namespace server {
namespace {
Refusal Refuse(int status, std::string code, std::string message) {
    return Refusal{status, std::move(code), std::move(message)};
}

// At most 16 characters keeps values below 10^16, so the subtraction in WithinWindow cannot
// overflow. from_chars accepts a minus sign and stops at the first non-digit, hence the checks on
// sign and end: "-5" and "12x" both give nullopt.
std::optional<std::int64_t> ParseMillis(std::string_view text) {
    if (text.empty() || text.size() > 16) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// The limit is inclusive: with a window of 300000 and a reference of 1000000, 700000 passes and
// 699999 does not.
bool WithinWindow(std::int64_t millis, std::int64_t reference, std::int64_t windowMs) {
    const std::int64_t gap = millis - reference;
    return (gap < 0 ? -gap : gap) <= windowMs;
}

// Only the shape is checked. Refusing upper case gives each UUID a single spelling, so a changed
// letter case cannot pass as a new nonce.
bool IsLowerUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        const bool ok = hyphenPlace ? c == '-' : ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        if (!ok) return false;
    }
    return true;
}
}  // namespace

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // An empty view may hold a null pointer, so two empty texts are equal without the call.
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

GuardResult CheckRequest(const IncomingRequest& request, const GuardConfig& config, std::int64_t nowMs) {
    GuardResult result;
    if (!request.token || !request.signature || !request.timestamp || !request.nonce) {
        result.refusal =
            Refuse(400, "missing_header",
                   "Each of the headers token, signature, timestamp and nonce must be sent once.");
        return result;
    }
    if (!ConstantTimeEquals(*request.token, config.keys.token.Reveal())) {
        result.refusal = Refuse(401, "bad_token", "The access token is not valid.");
        return result;
    }
    auto fields = ParseFormBody(request.body, config.maxFields);
    if (!fields) {
        result.refusal =
            Refuse(400, "bad_form", "The body is not a well-formed form of at most a few fields.");
        return result;
    }
    const std::string expected = net::SignatureOf(config.keys, net::SignatureInput(*fields));
    if (!ConstantTimeEquals(*request.signature, expected)) {
        result.refusal = Refuse(403, "bad_signature", "The signature does not match the fields.");
        return result;
    }
    const auto headerMs = ParseMillis(*request.timestamp);
    const auto fieldText = FieldValue(*fields, "timestamp");
    const auto fieldMs = fieldText ? ParseMillis(*fieldText) : std::nullopt;
    if (!fieldMs) {
        result.refusal = Refuse(400, "bad_timestamp", "The signed field timestamp is missing or malformed.");
        return result;
    }
    if (!headerMs || !WithinWindow(*headerMs, nowMs, config.windowMs) ||
        !WithinWindow(*fieldMs, nowMs, config.windowMs)) {
        result.refusal =
            Refuse(403, "stale_timestamp", "The request time is too far from the server's clock.");
        return result;
    }
    // Two times inside the window can still lie ten minutes apart, one five minutes early and the
    // other five minutes late; this narrower limit catches that.
    if (!WithinWindow(*fieldMs, *headerMs, config.fieldSkewMs)) {
        result.refusal = Refuse(403, "timestamp_mismatch",
                                "The signed timestamp and the header timestamp are too far apart.");
        return result;
    }
    if (!IsLowerUuid(*request.nonce)) {
        result.refusal = Refuse(400, "bad_nonce", "The nonce must be a lower-case UUID.");
        return result;
    }
    result.fields = std::move(*fields);
    return result;
}

GuardResult CheckRequest(const IncomingRequest& request, const GuardConfig& config, GameStore& store,
                         std::int64_t nowMs) {
    GuardResult result = CheckRequest(request, config, nowMs);
    if (result.refusal) return result;
    // Remembered for twice the window, so a replay with a shifted clock still meets it.
    switch (store.RememberRequest(*request.nonce, *request.signature, nowMs, 2 * config.windowMs)) {
        case ReplayOutcome::Fresh:
            return result;
        case ReplayOutcome::ReplayedNonce:
            result.refusal = Refuse(403, "replayed_nonce", "This nonce was used before.");
            break;
        case ReplayOutcome::ReplayedSignature:
            result.refusal = Refuse(403, "replayed_request", "These signed fields were sent before.");
            break;
        case ReplayOutcome::Failed:
            result.refusal = Refuse(500, "storage", "The server could not record the request.");
            break;
    }
    result.fields.clear();
    return result;
}

}  // namespace server
