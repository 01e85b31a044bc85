/*
 * Turns script text into a list of checked commands, or stops at the first bad line with its
 * number and a message. Each line loses its comment, is split into a command word and the rest,
 * and is then measured against the table in Shapes for argument count and number format. The
 * number readers used for that check are the ones the driver calls later, so what passes here can
 * be read there.
 */
#include "app/script.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <map>
#include <sstream>

namespace pzm {

namespace {

struct CommandShape {
    int minArgs;
    int maxArgs;
    bool restOfLine;  // the last argument takes the rest of the line
    // Needs one character for each of maxArgs arguments, because ParseScript indexes it by
    // argument position.
    const char* numbers;  // per argument: 'i' integer, 'f' number, '-' text
};

// A command added here also needs a branch in ScriptDriver::Execute, which otherwise reports it as
// unknown when it runs.
const std::map<std::string, CommandShape, std::less<>>& Shapes() {
    static const std::map<std::string, CommandShape, std::less<>> shapes = {
        {"scene", {1, 1, false, "-"}},       {"wait", {1, 1, false, "f"}},
        {"frames", {1, 1, false, "i"}},      {"tap", {2, 2, false, "ff"}},
        {"tapcell", {2, 2, false, "ii"}},    {"press", {1, 1, false, "-"}},
        {"setint", {2, 2, false, "-i"}},     {"settext", {1, 2, true, "--"}},
        {"host", {2, 3, true, "---"}},       {"screenshot", {1, 1, true, "-"}},
        {"resize", {2, 2, false, "ii"}},     {"dump", {0, 0, false, ""}},
    };
    return shapes;
}

// The carriage return counts as a blank, so scripts with CRLF line ends parse the same.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// A "#" inside a word stays: "press Tile#1" is whole, while "press Tile #1" becomes "press Tile".
// This also applies to the free text of settext and host.
std::string_view StripComment(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || IsBlank(line[i - 1]))) return line.substr(0, i);
    return line;
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Splits into at most maxParts words; with restOfLine the last part keeps its blanks.
std::vector<std::string> Split(std::string_view text, size_t maxParts, bool restOfLine) {
    std::vector<std::string> parts;
    text = TrimBlanks(text);
    while (!text.empty()) {
        // The limit acts only with restOfLine. Without it each word becomes a part, so that "tap 1
        // 2 3" yields three arguments and fails the count check instead of losing one.
        if (restOfLine && parts.size() + 1 == maxParts) {
            parts.emplace_back(text);
            break;
        }
        size_t end = 0;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        parts.emplace_back(text.substr(0, end));
        text = TrimBlanks(text.substr(end));
    }
    return parts;
}

// An optional minus, digits, optionally a point and digits, optionally an
// exponent; at least one digit before the exponent.
bool IsPlainDecimal(std::string_view text) {
    size_t i = 0;
    const auto digits = [&] {
        const size_t from = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i - from;
    };
    if (i < text.size() && text[i] == '-') ++i;
    size_t mantissa = digits();
    if (i < text.size() && text[i] == '.') {
        ++i;
        mantissa += digits();
    }
    // Digits on either side of the point are enough: "5." and ".5" pass, "-" and "." do not.
    if (mantissa == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (digits() == 0) return false;
    }
    return i == text.size();
}

}  // namespace

ParsedScript ParseScript(std::string_view text) {
    ParsedScript script;
    int lineNumber = 0;
    // With <= the text after the last newline is handled too, even when empty. At the end, find
    // gives npos, min turns it into text.size(), and begin moves one past that and ends the loop.
    for (size_t begin = 0; begin <= text.size();) {
        const size_t end = std::min(text.find('\n', begin), text.size());
        ++lineNumber;
        const std::string_view line = TrimBlanks(StripComment(text.substr(begin, end - begin)));
        begin = end + 1;
        if (line.empty()) continue;

        // For "settext name Hello  you" this gives "settext" and "name Hello  you"; the second
        // split, with maxArgs 2, gives "name" and "Hello  you" with both blanks kept.
        const std::vector<std::string> head = Split(line, 2, true);
        const auto shape = Shapes().find(head[0]);
        if (shape == Shapes().end()) {
            // Commands parsed before the error stay in the list, so callers must look at errorLine
            // first, as ScriptDriver::Run does.
            script.errorLine = lineNumber;
            script.error = "unknown command '" + head[0] + "'";
            return script;
        }
        const CommandShape& s = shape->second;
        ScriptCommand command{lineNumber, head[0], {}};
        if (head.size() > 1) command.args = Split(head[1], static_cast<size_t>(s.maxArgs), s.restOfLine);
        const int count = static_cast<int>(command.args.size());
        if (count < s.minArgs || count > s.maxArgs) {
            script.errorLine = lineNumber;
            script.error = head[0] + " takes " +
                           (s.minArgs == s.maxArgs ? std::to_string(s.minArgs)
                                                   : std::to_string(s.minArgs) + " to " + std::to_string(s.maxArgs)) +
                           " argument(s), got " + std::to_string(count);
            return script;
        }
        for (int i = 0; i < count; ++i) {
            const char kind = s.numbers[i];
            if (kind == '-') continue;
            const std::string& arg = command.args[static_cast<size_t>(i)];
            if (kind == 'i' ? !ScriptInt(arg) : !ScriptFloat(arg)) {
                script.errorLine = lineNumber;
                script.error = head[0] + ": '" + arg + "' is not " +
                               (kind == 'i' ? "an integer" : "a number");
                return script;
            }
        }
        script.commands.push_back(std::move(command));
    }
    return script;
}

std::optional<int> ScriptInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Checking stop rejects trailing characters such as "12a"; a value too large for an int comes
    // back as an error.
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<float> ScriptFloat(std::string_view text) {
    // Not std::from_chars: libc++ has no floating-point one before version 17.
    // The stream is kept to the plain form, since libc++'s also reads hex.
    if (!IsPlainDecimal(text)) return std::nullopt;
    std::istringstream in{std::string(text)};
    // The classic locale keeps the point as the decimal sign whatever the global locale is.
    in.imbue(std::locale::classic());
    float value = 0;
    in >> value;  // fails when out of a float's range
    if (in.fail() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace pzm
