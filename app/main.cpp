// pzm: the desktop game, in a window or headless from a script.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "app/options.h"
#include "app/script.h"
#include "app/script_driver.h"
#include "base/file_read.h"
#include "engine/headless/headless_app.h"
#include "engine/sdl/window_app.h"

namespace {

// Far above any script a test or a person writes.
constexpr std::size_t kScriptCap = std::size_t{64} << 20;

// The script's text, or why it could not be read.
base::FileRead ReadScript(const std::string& source) {
    return source == "-" ? base::ReadStandardInput(kScriptCap) : base::ReadWholeFile(source, kScriptCap);
}

int RunHeadless(const pzm::Options& options, const pzm::Folders& folders) {
    const base::FileRead read = ReadScript(options.script);
    if (!read.whole()) {
        std::cerr << "pzm: cannot read the script " << options.script << ": " << base::DescribeRead(read) << "\n";
        return 2;
    }
    const std::string& text = read.bytes;
    const pzm::ParsedScript script = pzm::ParseScript(text);
    engine::HeadlessApp app({.width = options.width.value_or(1080), .height = options.height.value_or(1920)});
    if (!app.ok()) {
        std::cerr << "pzm: the headless renderer could not start\n";
        return 1;
    }
    pzm::PrepareGame(folders, options);
    pzm::LoadFirstScene(options);
    app.Step(1);
    pzm::ScriptDriver driver(app, std::cout, std::cerr);
    return driver.Run(script);
}

int RunWindow(const pzm::Options& options, const pzm::Folders& folders) {
    engine::WindowApp app({.title = "PZM",
                           .width = options.width.value_or(540),
                           .height = options.height.value_or(960),
                           .resizable = true});
    if (!app.ok()) {
        std::cerr << "pzm: no window could be opened\n";
        return 1;
    }
    // Preparation needs the Runtime, so it follows the check that the app came up.
    pzm::PrepareGame(folders, options);
    pzm::LoadFirstScene(options);
    return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
    // A write past a file-size limit must fail with an error the file layer
    // logs and survives, not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const pzm::ParsedOptions parsed = pzm::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::cerr << "pzm: " << parsed.error << "\n" << pzm::UsageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << pzm::UsageText();
        return 0;
    }
    const pzm::Folders folders = pzm::ResolveFolders(parsed.options, argv[0]);
    if (folders.assets.empty()) {
        std::cerr << "pzm: the game's data (LinkMap, Language) was not found; pass --assets DIR\n";
        return 1;
    }
    pzm::StartLog(folders);
    return parsed.options.headless ? RunHeadless(parsed.options, folders) : RunWindow(parsed.options, folders);
}
