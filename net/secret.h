#pragma once
// A setting that must never reach a log: the access token and the signing
// wrapper. There is deliberately no stream operator and no conversion to text;
// the only way to the value is Reveal(), so every use is visible in review.

#include <string>
#include <string_view>
#include <utility>

namespace net {

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : value_(std::move(value)) {}

    // The raw value, for the few places that put it on the wire or into a hash.
    const std::string& Reveal() const { return value_; }
    bool Empty() const { return value_.empty(); }

private:
    std::string value_;
};

// Streaming a secret is a compile error rather than a leak.
template <typename Stream>
Stream& operator<<(Stream&, const Secret&) = delete;

}  // namespace net
