#pragma once
// The process-wide inputs of the data operations: where the level map files
// are (the streaming-assets folder), where saved boards and preferences live
// (the persistent-data folder), and the camera and screen the board is laid
// out for. The app sets them at start-up; each test points them at a fresh
// temporary folder.

#include <filesystem>

#include "base/key_value_store.h"
#include "logic/camera_view.h"
#include "logic/saved_board_store.h"

namespace PZMGame {

struct DataFolders {
    std::filesystem::path streamingAssets;
    std::filesystem::path persistentData;
};

// Creates the persistent-data folder when missing and closes the player
// preferences and saved boards: the next PlayerPrefs() reads them, once,
// from the new folder; boards held in memory belong to the old one.
void SetDataFolders(DataFolders folders);
const DataFolders& CurrentDataFolders();

void SetCameraView(CameraView view);
const CameraView& CurrentCameraView();

// The player preferences of the current persistent-data folder.
base::KeyValueStore& PlayerPrefs();

// The saved boards of the current persistent-data folder.
SavedBoardStore& SavedBoards();

// The preference file's name inside the persistent-data folder.
inline constexpr const char* kPlayerPrefsFileName = "playerprefs.dat";

}  // namespace PZMGame
