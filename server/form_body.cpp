/*
 * Splits a form body at "&" and "=" first and decodes the pieces afterwards, so an escaped
 * separator inside a value stays part of it. One bad pair rejects the whole body. Repeated names
 * are all kept in order, and lookup takes the first.
 */
#include "server/form_body.h"

#include <algorithm>
#include <string>

#include "base/hex.h"

namespace server {
namespace {
std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both digits must be present: "%41" becomes 4 * 16 + 1 = 65, "A", while a body ending
            // in "%4" is refused.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = base::HexDigitValue(text[i + 1]);
            const int low = base::HexDigitValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}
}  // namespace

std::optional<net::FormFields> ParseFormBody(std::string_view body, std::size_t maxFields) {
    net::FormFields fields;
    if (body.empty()) return fields;
    std::size_t start = 0;
    // Using <= gives a trailing "&" one more, empty pair, so "a=1&" is refused. After the last
    // pair, start is size + 1 and the loop ends.
    while (start <= body.size()) {
        const std::size_t end = std::min(body.find('&', start), body.size());
        const std::string_view pair = body.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos || fields.size() == maxFields) return std::nullopt;
        auto name = Decode(pair.substr(0, equals));
        auto value = Decode(pair.substr(equals + 1));
        if (!name || !value || name->empty()) return std::nullopt;
        fields.push_back({std::move(*name), std::move(*value)});
        start = end + 1;
    }
    return fields;
}

// The view points into `fields`, so it must not outlive them or be used after they change.
std::optional<std::string_view> FieldValue(const net::FormFields& fields, std::string_view name) {
    for (const auto& field : fields)
        if (field.name == name) return std::string_view(field.value);
    return std::nullopt;
}

}  // namespace server
