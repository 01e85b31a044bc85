/*
 * Holds one process-wide set of folders, camera view, preferences and saved boards, and hands out
 * references to it. Changing the folders replaces both stores, while the camera is set
 * independently.
 */
#include "logic/game_environment.h"

#include <memory>
#include <system_error>

#include "base/atomic_file.h"

namespace PZMGame {
namespace {
struct Environment {
    DataFolders folders{".", "."};
    CameraView camera;
    std::unique_ptr<base::KeyValueStore> prefs;
    SavedBoardStore boards{"."};
};

Environment& Current() {
    // Built on the first call, so code running during static initialisation can use it too.
    static Environment environment;
    return environment;
}
}  // namespace

void SetDataFolders(DataFolders folders) {
    auto& environment = Current();
    environment.folders = std::move(folders);
    // Saved boards and preferences are written straight into this folder.
    std::error_code ignored;
    std::filesystem::create_directories(environment.folders.persistentData, ignored);
    // Runs before either store is used with the new folder.
    base::RemoveLeftoverTemporaries(environment.folders.persistentData);
    // Destroys the old store, so a reference obtained earlier from PlayerPrefs() must not be used
    // after this.
    environment.prefs.reset();  // read from the new folder on first use
    environment.boards = SavedBoardStore(environment.folders.persistentData);
}

const DataFolders& CurrentDataFolders() {
    return Current().folders;
}

void SetCameraView(CameraView view) {
    Current().camera = view;
}

const CameraView& CurrentCameraView() {
    return Current().camera;
}

SavedBoardStore& SavedBoards() {
    return Current().boards;
}

base::KeyValueStore& PlayerPrefs() {
    auto& environment = Current();
    if (!environment.prefs)
        environment.prefs =
            std::make_unique<base::KeyValueStore>(environment.folders.persistentData / kPlayerPrefsFileName);
    return *environment.prefs;
}

}  // namespace PZMGame
