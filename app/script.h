#pragma once
// The headless script: one command a line, "#" at the start of a line or
// after a blank starts a comment. Arguments are separated by blanks; the last
// argument of settext (TEXT) and host (ARG) is the rest of the line.
//
//   scene NAME          load a scene, run frames until it is loaded
//   wait SECONDS        run frames of 1/60 s of game time
//   frames N            run N frames
//   tap X Y             press and release at screen pixel (X, Y), top left origin
//   tapcell COL ROW     tap the centre of that live-board cell
//   press NAME          click the first active button named NAME (or whose
//                       path ends with NAME when it holds a "/")
//   setint KEY N        write an integer preference
//   settext KEY TEXT    write a text preference
//   host METHOD OBJECT [ARG]   deliver a host callback
//   resize W H          give the frame a new size in pixels, run one frame
//   screenshot FILE     write the current frame as PNG
//   dump                print the state as one line of JSON

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pzm {

struct ScriptCommand {
    int line = 0;
    std::string name;
    std::vector<std::string> args;
};

struct ParsedScript {
    std::vector<ScriptCommand> commands;
    int errorLine = 0;  // 0: no error
    std::string error;
};

// Checks every command's name and arguments before anything runs.
ParsedScript ParseScript(std::string_view text);

// A script's numbers, read the same way in every locale and with every
// standard library: an integer that fits an int; a plain decimal number
// (optional sign, digits, point, exponent; no hex, inf or nan) that fits a
// float. The parser accepts exactly what these read, so the driver can rely on
// them.
[[nodiscard]] std::optional<int> ScriptInt(std::string_view text);
[[nodiscard]] std::optional<float> ScriptFloat(std::string_view text);

}  // namespace pzm
