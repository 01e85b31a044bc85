/*
 * Assembles signed requests from form fields, shared keys, a time and a nonce. The same fields
 * feed both the encoded body and the signature, while the time and nonce only travel as headers.
 * The GET form and the short POST form both delegate to the full POST builder, so the header set
 * is defined in one place.
 */
#include "net/request_signing.h"

#include <openssl/rand.h>

#include <array>
#include <chrono>
#include <cstdio>

#include "base/md5.h"
#include "base/uuid_text.h"

namespace net {

std::string SignatureOf(const SigningKeys& keys, std::string_view input) {
    std::string wrapped;
    wrapped.reserve(keys.prefix.Reveal().size() + input.size() + keys.suffix.Reveal().size());
    wrapped += keys.prefix.Reveal();
    wrapped += input;
    wrapped += keys.suffix.Reveal();
    return base::Md5Hex(wrapped);
}

std::string NewNonce() {
    std::array<unsigned char, 16> bytes{};
    // RAND_bytes reports success only as 1; any other result gives an empty nonce instead of one
    // made from the zeroed buffer.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return {};
    return base::UuidV4Text(bytes);
}

std::int64_t TimestampMs() {
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    // Adding half a millisecond before the truncating cast rounds to nearest: 1499 microseconds
    // becomes 1, 1500 becomes 2.
    return duration_cast<milliseconds>(now + microseconds(500)).count();
}

HttpRequest BuildSignedPost(std::string url, const FormFields& fields, const SigningKeys& keys,
                            std::int64_t timestampMs, std::string nonce) {
    HttpRequest request;
    request.url = std::move(url);
    request.body = EncodeFormBody(fields);
    request.headers = {
        {"Content-Type", "application/x-www-form-urlencoded"},
        {"token", keys.token.Reveal()},
        {"signature", SignatureOf(keys, SignatureInput(fields))},
        {"timestamp", std::to_string(timestampMs)},
        {"nonce", std::move(nonce)},
    };
    return request;
}

HttpRequest BuildSignedGet(std::string url, const SigningKeys& keys, std::int64_t timestampMs,
                           std::string nonce) {
    HttpRequest request = BuildSignedPost(std::move(url), {}, keys, timestampMs, std::move(nonce));
    request.method = HttpMethod::Get;
    return request;
}

HttpRequest BuildSignedPost(std::string url, const FormFields& fields, const SigningKeys& keys) {
    // Building the same request twice gives the same signature but draws a new nonce.
    return BuildSignedPost(std::move(url), fields, keys, TimestampMs(), NewNonce());
}

}  // namespace net
