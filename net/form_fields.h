#pragma once
// Request fields in insertion order. The same order feeds the URL-encoded body
// and the signature input, so the server can recompute the signature from the
// fields exactly as they arrive.

#include <string>
#include <string_view>
#include <vector>

namespace net {

struct FormField {
    std::string name;
    std::string value;
};

using FormFields = std::vector<FormField>;

// application/x-www-form-urlencoded escaping: unreserved characters stay,
// space becomes "+", everything else "%XX" over the UTF-8 bytes.
std::string UrlEncode(std::string_view text);

// "name=value" pairs, each part URL-encoded, joined by "&".
std::string EncodeFormBody(const FormFields& fields);

// "name=value" pairs, raw (not encoded), joined by "&"; empty for no fields.
std::string SignatureInput(const FormFields& fields);

}  // namespace net
