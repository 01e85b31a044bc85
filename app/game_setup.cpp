/*
 * Finds the asset and data folders, starts the log, readies the engine and the game, and asks for
 * the first scene. The order matters: ResolveFolders supplies the Folders that StartLog and
 * PrepareGame use, and PrepareGame registers the content before LoadFirstScene names a scene.
 * File-system errors go into an ignored error_code, so trouble shows up later as empty assets or a
 * log that does not open.
 */
#include "app/game_setup.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "base/log.h"
#include "content/content.h"
#include "engine/core/paths.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "game/common/save_alert_toast.h"
#include "game/common/screen_texts.h"
#include "game/online/online_settings.h"
#include "host/desktop/browser_pages.h"
#include "host/desktop/stand_in_ads.h"
#include "host/desktop_host.h"
#include "logic/game_data.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"

namespace pzm {

namespace fs = std::filesystem;

namespace {

// Both folders must be there; the error_code overloads turn a path that cannot be examined into a
// plain no instead of an exception.
bool HoldsGameData(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_directory(folder / "LinkMap", ignored) && fs::is_directory(folder / "Language", ignored);
}

std::string DefaultDataFolder() {
    // A variable set to an empty string counts as unset, since a path built on it would depend on
    // the working directory. Only the last fallback is relative.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return (fs::path(xdg) / "pzm").string();
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return (fs::path(home) / ".local" / "share" / "pzm").string();
    return "pzm-data";
}

}  // namespace

Folders ResolveFolders(const Options& options, const std::string& executablePath) {
    Folders folders;
    // A folder given on the command line is taken without the HoldsGameData check; only the two
    // guesses are tested, and the first that passes wins.
    if (!options.assetsDir.empty()) {
        folders.assets = options.assetsDir;
    } else {
        std::error_code ignored;
        const fs::path beside = fs::weakly_canonical(fs::path(executablePath), ignored).parent_path() / "assets";
        for (const fs::path& candidate : {fs::path(PZM_ASSETS_DIR), beside})
            if (HoldsGameData(candidate)) {
                folders.assets = candidate.string();
                break;
            }
    }
    folders.data = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
    return folders;
}

void StartLog(const Folders& folders) {
    const char* choice = std::getenv("PZM_LOG");
    const std::string target = choice != nullptr ? choice : "";
    if (target == "stderr") {
        base::SetLogSink(base::StderrLogSink());
        return;
    }
    // Returns before a folder is made or an old log is renamed.
    if (target == "off") return;
    const fs::path file = target.empty() ? fs::path(folders.data) / "pzm.log" : fs::path(target);
    std::error_code ignored;
    fs::create_directories(file.parent_path(), ignored);
    // The last run's log explains what this run finds (a file kept aside, a
    // crash), so it is kept as pzm.log.1 rather than written over.
    if (fs::is_regular_file(file, ignored)) fs::rename(file, file.string() + ".1", ignored);
    auto out = std::make_shared<std::ofstream>(file, std::ios::trunc);
    if (!*out) {
        std::cerr << "pzm: the log " << file.string() << " cannot be opened (" << std::strerror(errno)
                  << "); logging is off\n";
        return;
    }
    // The lambda shares ownership of the stream, which has to outlive this function. Flushing
    // after each line keeps what was logged just before a crash.
    base::SetLogSink([out](std::string_view line) { *out << line << '\n' << std::flush; });
}

void PrepareGame(const Folders& folders, const Options& options) {
    std::error_code ignored;
    fs::create_directories(folders.data, ignored);
    engine::Paths::SetStreamingAssets(folders.assets);
    engine::Paths::SetPersistentData(folders.data);
    engine::Resources::SetRoot(folders.assets);
    PZMGame::SetDataFolders({folders.assets, folders.data});
    auto desktop = std::make_unique<host::DesktopHost>(host::DesktopHost::Options{folders.data, options.language});
    // The stand-in ads (or none with PZM_ADS=none) and the policy pages in
    // the system browser, for pages of the configured web site only.
    host::InstallStandInAds(*desktop, {host::AdModeFromEnvironment(), 5}, &screen_texts::Text);
    host::InstallBrowserPages(*desktop, [] { return online::CurrentNetSettings().siteBase; });
    // Ads and browser pages are installed above because the move leaves this pointer empty.
    host::InstallHost(std::move(desktop));
    content::RegisterAll();
    PZMGame::InstallSaveAlertToast();
}

void LoadFirstScene(const Options& options) {
    if (options.level) {
        // InitGameData goes first so that its first-run values cannot replace the level chosen
        // here.
        PZMGame::GameData::InitGameData();
        PZMGame::PlayerPrefs().SetInt(PZMGame::PreferenceKeys::kCurrentGameLevel, *options.level);
        engine::SceneManager::LoadSceneAsync("GameScene");
        return;
    }
    engine::SceneManager::LoadSceneAsync("HomeScene");
}

}  // namespace pzm
