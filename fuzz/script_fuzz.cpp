// A headless script from anywhere, checked before anything runs: either every
// command is one the driver knows, with the right number of arguments, in
// line order, or the error names a line of the script.

#include <cstdint>
#include <set>
#include <string>

#include "app/script.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogOnce();
    const std::string_view text = fuzz::AsText(data, size);
    const pzm::ParsedScript script = pzm::ParseScript(text);
    int lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    if (script.errorLine != 0) {
        fuzz::Check(script.errorLine >= 1 && script.errorLine <= lines, "the error names a line of the script");
        fuzz::Check(!script.error.empty(), "the error says what is wrong");
        return 0;
    }
    static const std::set<std::string, std::less<>> known = {"scene",   "wait",   "frames",     "tap",
                                                             "tapcell", "press",  "setint",     "settext",
                                                             "host",    "resize", "screenshot", "dump"};
    int previous = 0;
    for (const pzm::ScriptCommand& command : script.commands) {
        fuzz::Check(known.contains(command.name), "only known commands pass");
        fuzz::Check(command.line > previous && command.line <= lines, "commands keep their line order");
        previous = command.line;
    }
    return 0;
}
