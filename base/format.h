#pragma once
// Composite formatting with numbered placeholders: Format("x-->{0}y---{1}", 3, 5).
// The game's texts (level captions, log lines, label markup) are written this
// way, and some come from language files, so placeholders are filled at run time.
// "{{" and "}}" stand for literal braces; a placeholder with no matching argument
// is left as it is, so a translated text can never make formatting fail.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace base {

std::string FormatArgs(std::string_view pattern, const std::vector<std::string>& args);

template <typename T>
std::string ToText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

template <typename... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatArgs(pattern, {ToText(args)...});
}

}  // namespace base
