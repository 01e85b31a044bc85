#pragma once
// Getting the game ready in a fresh Runtime: folders, the desktop host, the
// resource root, every scene and template, and the first scene.

#include <string>

#include "app/options.h"

namespace pzm {

struct Folders {
    std::string assets;  // streaming assets and resources
    std::string data;    // the player's folder
};

// --assets, else the repository's assets baked in at build time, else
// "assets" beside the executable; --data-dir, else $XDG_DATA_HOME/pzm or
// ~/.local/share/pzm. Empty assets when none of them holds the game's data.
Folders ResolveFolders(const Options& options, const std::string& executablePath);

// Points the engine and the game at the folders, installs the desktop host
// and registers the content. Call after the Runtime exists.
void PrepareGame(const Folders& folders, const Options& options);

// "HomeScene", or with --level the game scene of that level (the first-run
// values are written first, as the home scene would).
void LoadFirstScene(const Options& options);

// Where the debug log goes: PZM_LOG=stderr, PZM_LOG=<file>, or by default
// "pzm.log" in the data folder. The previous run's log is kept as the same
// name + ".1"; a log that cannot be opened says so once on standard error.
void StartLog(const Folders& folders);

}  // namespace pzm
