#pragma once
// The script driver's "dump": the game's state as one line of JSON.
//   "scene"      the scene loaded last
//   in the game scene: "gameStatus", "gameLevels", "currentScore",
//                "playTime", "targetPlayTime", "removed", "remaining",
//                "gamePropStatus", "preSelected" ([col,row] or null) and
//                "board" (rows of animal names, null for empty cells)
//   "popups"     names of the open popups, oldest first
//   "buttons"    paths of the active buttons
//   "labels"     path -> text shown, for every active label
//   "images"     path -> sprite resource path, for every active image and
//                sprite renderer showing a sprite
//   "toasts"     texts of the toasts on screen
//   "sounds"     sounds played since the last dump
//   "hostCalls"  host calls since the last dump ({"method","arg"})
//   "prefs"      every preference present, with its value
// Paths are object names from the scene root joined by "/".

#include <string>

namespace engine {
class GameObject;
}

namespace pzm {

std::string ObjectPath(const engine::GameObject& object);

class StateDumper {
public:
    std::string Dump();

private:
    size_t soundsSeen_ = 0;  // sounds of earlier dumps
};

}  // namespace pzm
