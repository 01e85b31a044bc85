/*
 * Turns the arguments into an Options value and an error text. The loop handles one flag per turn,
 * with the value helper moving the index past a flag's argument, and stops at the first error.
 * Options may be partly filled when an error is set, so callers test the error first.
 */
#include "app/options.h"

#include <charconv>

namespace pzm {

namespace {

// The whole text has to be a number in range: "12x" fails because parsing stops before the end,
// and so do an empty text and a leading plus sign.
bool ParseInt(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first x, so "540x960" gives 540 and 960, while "1x2x3" fails on its second half,
// "2x3".
bool ParseSize(const std::string& text, int& w, int& h) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    return ParseInt(text.substr(0, x), w) && ParseInt(text.substr(x + 1), h) && w >= 16 && h >= 16 &&
           w <= 8192 && h <= 8192;
}

}  // namespace

std::string UsageText() {
    return "usage: pzm [--size WxH] [--data-dir DIR] [--assets DIR] [--lang CODE] [--level N]\n"
           "       pzm --headless --script FILE|- [--size WxH] [--data-dir DIR] [--assets DIR] [--lang CODE]\n";
}

ParsedOptions ParseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    Options& o = parsed.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Takes the next argument as it stands, which lets "-" through as the script name for
        // standard input.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                parsed.error = flag + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (flag == "--help" || flag == "-h") {
            o.help = true;
        } else if (flag == "--headless") {
            o.headless = true;
        } else if (flag == "--size") {
            if (!value(text)) break;
            int w = 0, h = 0;
            if (!ParseSize(text, w, h)) {
                parsed.error = "--size wants WxH (16..8192 each), not " + text;
                break;
            }
            // Stored only once both numbers have passed, so width and height are either both set
            // or both unset.
            o.width = w;
            o.height = h;
        } else if (flag == "--data-dir") {
            if (!value(o.dataDir)) break;
        } else if (flag == "--assets") {
            if (!value(o.assetsDir)) break;
        } else if (flag == "--lang") {
            if (!value(o.language)) break;
        } else if (flag == "--script") {
            if (!value(o.script)) break;
        } else if (flag == "--level") {
            if (!value(text)) break;
            int level = 0;
            if (!ParseInt(text, level) || level < 1) {
                parsed.error = "--level wants a level number from 1, not " + text;
                break;
            }
            o.level = level;
        } else {
            parsed.error = "unknown argument " + flag;
            break;
        }
    }
    // Checked after the loop because the two flags may come in either order, and only without an
    // earlier error, so that the first message is kept.
    if (parsed.error.empty() && o.headless && o.script.empty()) parsed.error = "--headless needs --script FILE";
    if (parsed.error.empty() && !o.headless && !o.script.empty()) parsed.error = "--script needs --headless";
    return parsed;
}

}  // namespace pzm
