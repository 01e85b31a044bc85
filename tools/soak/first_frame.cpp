// pzm_first_frame: the headless game's start as pzm runs it (folders, log,
// renderer, content, home scene, one frame), then the first frame drawn into
// memory, and exit. Timed from outside, it is the cold start to the first
// drawn frame without the PNG encoding a screenshot would add (nor reading
// the frame back, which the yardstick program does not do either).
//
//   pzm_first_frame [pzm flags, e.g. --data-dir DIR --size WxH]

#include <iostream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/options.h"
#include "engine/headless/headless_app.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const pzm::ParsedOptions parsed = pzm::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "pzm_first_frame: " << parsed.error << "\n";
        return 2;
    }
    const pzm::Options& options = parsed.options;
    const pzm::Folders folders = pzm::ResolveFolders(options, argv[0]);
    if (folders.assets.empty()) {
        std::cerr << "pzm_first_frame: the game's data was not found; pass --assets DIR\n";
        return 1;
    }
    pzm::StartLog(folders);
    engine::HeadlessApp app({.width = options.width.value_or(1080), .height = options.height.value_or(1920)});
    if (!app.ok()) return 1;
    pzm::PrepareGame(folders, options);
    pzm::LoadFirstScene(options);
    app.Step(1);
    app.DrawFrame();
    return 0;
}
