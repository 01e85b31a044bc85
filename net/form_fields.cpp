/*
 * Joins request fields into "name=value" text, either escaped for the body or raw for signing.
 * Both forms share one joining routine, so they cannot differ in order or separators.
 */
#include "net/form_fields.h"

#include "base/hex.h"

namespace net {
namespace {
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

template <typename Piece>
std::string JoinPairs(const FormFields& fields, Piece piece) {
    std::string out;
    for (const auto& field : fields) {
        // After the first pair out holds at least "=", so this test is false only for the first
        // field, even when its name and value are empty.
        if (!out.empty()) out += '&';
        out += piece(field.name);
        out += '=';
        out += piece(field.value);
    }
    return out;
}
}  // namespace

std::string UrlEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // Reading bytes as unsigned keeps those above 127 from turning negative. Each byte of a
    // multi-byte character gets its own escape; "&" becomes "%26".
    for (unsigned char c : text) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            base::AppendHexByte(out, c, true);
        }
    }
    return out;
}

std::string EncodeFormBody(const FormFields& fields) {
    return JoinPairs(fields, [](const std::string& part) { return UrlEncode(part); });
}

std::string SignatureInput(const FormFields& fields) {
    return JoinPairs(fields, [](const std::string& part) { return part; });
}

}  // namespace net
