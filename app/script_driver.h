#pragma once
// Runs a headless script (see script.h) against a HeadlessApp whose game is
// prepared. Every command that feeds the game (tap, tapcell, press, host)
// is followed by one frame, so its effect is visible to the next command.
// Output: one JSON line per dump on `out`; a failing command stops the run
// with "script error at line N: ..." on `err`.

#include <iosfwd>
#include <string>

#include "app/script.h"
#include "app/state_dump.h"

namespace engine {
class HeadlessApp;
}

namespace pzm {

class ScriptDriver {
public:
    ScriptDriver(engine::HeadlessApp& app, std::ostream& out, std::ostream& err) : app_(app), out_(out), err_(err) {}

    // 0 when the script ran to its end, 2 on a script error.
    int Run(const ParsedScript& script);

private:
    // Empty when the command worked, else why it failed.
    std::string Execute(const ScriptCommand& command);
    std::string LoadScene(const std::string& name);
    std::string TapCell(int col, int row);
    std::string Press(const std::string& name);
    // Runs frames of the fixed game step. While a server request is in flight
    // each frame also lets a moment of real time pass, so an answer from a
    // real server can arrive within a scripted wait as it would on a device.
    void StepFrames(int frames);

    engine::HeadlessApp& app_;
    std::ostream& out_;
    std::ostream& err_;
    StateDumper dumper_;
};

}  // namespace pzm
