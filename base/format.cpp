/*
 * Expands a pattern in one pass from left to right, copying plain characters and filling numbered
 * placeholders. Inserted arguments are not scanned again, so braces inside them stay literal.
 */
#include "base/format.h"

#include <charconv>

namespace base {

std::string FormatArgs(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" gives "{0}" and not the first
        // argument.
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            size_t close = pattern.find('}', i + 1);
            if (close != std::string_view::npos) {
                size_t index = 0;
                const char* first = pattern.data() + i + 1;
                const char* last = pattern.data() + close;
                auto [ptr, ec] = std::from_chars(first, last, index);
                // The number must fill the braces completely: "{}", "{ 0}" and "{0:N2}" all fail
                // here and are copied as text.
                if (ec == std::errc() && ptr == last && index < args.size()) {
                    out += args[index];
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out;
}

}  // namespace base
