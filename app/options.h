#pragma once
// The pzm command line:
//   --size WxH        window size (default 540x960, portrait) or, headless,
//                     the frame size (default 1080x1920)
//   --data-dir DIR    the player's folder (preferences, saved boards)
//   --assets DIR      the game's data (level maps, language files, pictures)
//   --lang CODE       the language the desktop host reports
//   --level N         development: start level N directly in the game scene
//   --headless        no window; needs --script
//   --script FILE     the script to run headless ("-" reads standard input)

#include <optional>
#include <string>
#include <vector>

namespace pzm {

struct Options {
    std::optional<int> width, height;  // unset: the mode's default
    std::string dataDir;               // empty: the per-user default
    std::string assetsDir;             // empty: the default search
    std::string language;              // empty: from the environment
    std::optional<int> level;
    bool headless = false;
    std::string script;
    bool help = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // non-empty: the command line was not understood
};

ParsedOptions ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace pzm
