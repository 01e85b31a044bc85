#pragma once
// Telling that the player's progress could not be saved: one log line when a
// file gets into trouble (not one per retry), one more when it is written
// again, and an alert the game shows the player as a toast.
//
// A file is in trouble while it cannot be read (it is then left alone, and
// writes to it wait) or cannot be written (full disk, file-size limit,
// read-only folder). The game goes on from what it holds in memory either way.

#include <filesystem>
#include <functional>
#include <string_view>

namespace base {

enum class SaveAlert {
    Never,   // only the log line: nothing the player earned is at stake
    Once,    // the first trouble of the run tells the player; later ones only log
    Always,  // tell the player now (a win that could not be stored)
};

// Logs `line` unless `file` is already in trouble, and raises the alert.
void ReportSaveTrouble(const std::filesystem::path& file, std::string_view line, SaveAlert alert);

// The file was read or written fine: a line if it was in trouble.
void ReportSaveRecovered(const std::filesystem::path& file);

bool InSaveTrouble(const std::filesystem::path& file);

// Receives the alerts; one raised before a listener is installed is handed
// to it on install. Installing also starts a fresh run for SaveAlert::Once.
void SetSaveAlertListener(std::function<void()> listener);

}  // namespace base
