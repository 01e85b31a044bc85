#pragma once
// Signing of the game's form POSTs. The server recomputes the signature from
// the form fields in the order received, so the input is the raw fields in
// insertion order, wrapped in a shared prefix and suffix before hashing.
// The header timestamp and the nonce are not covered by the signature.

#include <cstdint>
#include <string>
#include <string_view>

#include "net/form_fields.h"
#include "net/http_message.h"
#include "net/secret.h"

namespace net {

// What a request is signed with; all three are settings shared with the server.
struct SigningKeys {
    Secret token;   // sent as the "token" header
    Secret prefix;  // 6 ASCII characters
    Secret suffix;  // 2 ASCII characters
};

// Lower-case hex MD5 of prefix + input + suffix.
std::string SignatureOf(const SigningKeys& keys, std::string_view input);

// A random version 4 UUID, 36 lower-case characters with hyphens, from the
// system's cryptographic random source. Empty if that source fails.
std::string NewNonce();

// Milliseconds since 1970-01-01 UTC, rounded to the nearest millisecond.
std::int64_t TimestampMs();

// The complete request: body from the fields, headers "Content-Type", "token",
// "signature", "timestamp", "nonce" in that order. `timestampMs` and `nonce`
// are passed in so the result is a pure function of its inputs.
HttpRequest BuildSignedPost(std::string url, const FormFields& fields, const SigningKeys& keys,
                            std::int64_t timestampMs, std::string nonce);

// The same with the current time and a fresh nonce.
HttpRequest BuildSignedPost(std::string url, const FormFields& fields, const SigningKeys& keys);

// A GET with the same headers; it has no fields, so the signature input is empty.
HttpRequest BuildSignedGet(std::string url, const SigningKeys& keys, std::int64_t timestampMs,
                           std::string nonce);

}  // namespace net
