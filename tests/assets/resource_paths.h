/*
 * Gives the asset tests a fixed list of expected pictures, with pixel sizes where these matter,
 * and the names of the sounds. AllPictures builds its list afresh on each call by joining folder
 * prefixes with short names, taking the animals from AnimalNames through AnimalPath. The sound
 * tests look up EffectSounds and MusicLoop as files in the Audio folder, so those names carry
 * neither folder nor extension. A resource that is renamed or added needs the same change here,
 * since nothing is looked up on disk.
 */
#pragma once
// Every resource the game and its scenes load by path, written out in full
// here rather than read from the generator, so a picture or sound the tools
// forget to make shows up as a failing test.

#include <string>
#include <vector>

namespace pzm_asset_tests {

// An aggregate filled by position in AllPictures, so the order path, width, height must stay as it
// is.
struct PictureSpec {
  std::string path;  // without ".png", relative to the assets folder
  int width = 0;     // 0: any size
  int height = 0;
};

inline const std::vector<std::string>& AnimalNames() {
  // Built on the first call and kept until the program ends, so callers may hold on to the
  // returned reference.
  static const std::vector<std::string> names = {
      "Alligator", "Bear",      "Bee",     "BirdBlue", "BirdYellow", "BunnyBlue", "BunnyPink",
      "BunnyWhite", "CatBlue",  "CatOrange", "CatPink", "CatPurple", "Cow",     "Deer",
      "Dog",       "Dolphin",   "Elephant", "Fox",      "Frog",      "Giraffe",   "Koala",
      "Mouse",     "Owl",       "Panda",   "Penguin",  "Pig",       "Racoon",    "Sheep"};
  return names;
}

// Each animal has a folder of its own with the same file name inside: "Bear" gives
// "Images/Icons/Game/Animals/Bear/VRBEyesOpen".
inline std::string AnimalPath(const std::string& name) {
  return "Images/Icons/Game/Animals/" + name + "/VRBEyesOpen";
}

inline std::vector<PictureSpec> AllPictures() {
  std::vector<PictureSpec> list;
  // Leaving out w and h stores 0 for both, which lists the picture without fixing its size.
  auto add = [&list](std::string path, int w = 0, int h = 0) { list.push_back({std::move(path), w, h}); };

  // Board sprites: 100 texture pixels per world unit, scaled to the cell.
  add("Images/Icons/Game/Tile/VRBTile", 192, 192);
  add("Images/Icons/Game/Blocks/VRBBubble", 192, 192);
  for (const auto& name : AnimalNames()) add(AnimalPath(name), 192, 192);
  // These frames count from 0, Explosion0 to Explosion5, while the map sections further down count
  // from 1 to 9.
  for (int i = 0; i < 6; ++i) add("Images/UI/Effects/Explosion" + std::to_string(i), 256, 256);
  add("Images/UI/Effects/Spark");

  // Level buttons.
  add("Images/Buttons/Circle/VRBCircle", 180, 180);
  add("Images/Buttons/Circle/VRBBorder", 180, 180);
  add("Images/Buttons/Circle/VRBCircleButton-Transparent", 160, 160);
  for (const char* colour : {"Yellow", "Violet", "Teal", "Red", "Purple", "PinkRose", "Pink", "Orange",
                             "Lime", "Indigo"}) {
    // The std::string wrapper is needed because two C strings cannot be joined with +. "Teal"
    // becomes "Images/Buttons/Circle/VRBCircleButton-Teal".
    add(std::string("Images/Buttons/Circle/VRBCircleButton-") + colour, 160, 160);
  }
  for (const char* head : {"VRBShiba", "VRBFrog", "VRBDevil", "VRBChicken", "VRBCatGray", "VRBCat",
                           "VRBCat(Paws)", "VRBBunnyPink", "VRBPig", "VRBPenguin"}) {
    add(std::string("Images/Icons/Icons/AnimalsHead/") + head, 128, 128);
  }
  add("Images/Icons/Icons/Lock/VRBLock");
  add("Images/Icons/Icons/Stars/Level/VRBStar-Yellow");
  add("Images/Icons/Icons/Stars/Level/VRBStar-Gray");
  add("Images/Icons/Icons/Stars/Basic/VRBStar-(Soft)Yellow");
  add("Images/Icons/Icons/Stars/Basic/VRBStar-(Soft)Gray");
  for (int s = 1; s <= 9; ++s) add("Images/UI/Map/MapSection" + std::to_string(s), 540, 1000);
  add("Images/UI/Map/CurrentMarker", 128, 128);
  add("Images/UI/Map/CurrentGlow", 256, 256);
  add("Images/UI/Effects/Plus200", 256, 112);

  // Scenes.
  for (const char* bg : {"HomeBg", "LevelBg", "GameBg"}) add(std::string("Images/UI/Backgrounds/") + bg, 540, 960);
  add("Images/UI/Home/Logo");
  for (const char* bar : {"TopBar", "BottomBar", "LevelTopBar"}) add(std::string("Images/UI/Bars/") + bar);
  add("Images/UI/Game/GoalSlot");
  add("Images/UI/Game/InfoPill");
  for (const char* part : {"TimeRingBack", "TimeRingFill", "TimeClock"}) add(std::string("Images/UI/TimeBar/") + part);

  // Props of the bottom bar.
  for (const char* part : {"PropButton", "IconReshuffle", "IconAutoMatch", "IconBomb", "CountBadgeOuter",
                           "CountBadgeInner", "VideoBadge"}) {
    add(std::string("Images/UI/Props/") + part);
  }

  // Buttons, switches and controls.
  for (const char* button : {"Pause", "Close", "Play", "Next", "Restart", "Menu", "Settings", "Shop", "About",
                             "Home", "WideGreen", "WideOrange", "WideGray"}) {
    add(std::string("Images/UI/Buttons/") + button);
  }
  for (const char* sw : {"MusicOn", "MusicOff", "SoundOn", "SoundOff"}) add(std::string("Images/UI/Switches/") + sw);
  for (const char* control : {"SliderTrack", "SliderFill", "SliderKnob", "ToggleOn", "ToggleOff"}) {
    add(std::string("Images/UI/Controls/") + control);
  }

  // Popups and toast.
  for (const char* panel : {"PanelPlay", "PanelLocked", "PanelWin", "PanelLose", "PanelPause", "PanelExchange",
                            "PanelShop", "PanelSettings", "TitleRibbon", "Ray"}) {
    add(std::string("Images/UI/Popups/") + panel);
  }
  add("Images/UI/Toast/ToastPanel");
  return list;
}

// A name added here falls under the effect test: exactly one .ogg or .wav, longer than 0.05 and
// shorter than 1.5 seconds, a peak below 0.999, and the loudest effect less than twice the
// quietest by RMS.
inline const std::vector<std::string>& EffectSounds() {
  static const std::vector<std::string> names = {"pzmChoose",  "pzmCancelBlock", "pzmDeleteicon", "error",
                                                 "pzmRefresh", "pzmSelectbomb",  "pzmUsingbomb",  "pzmWarning"};
  return names;
}

// Kept apart from the effects because other rules apply to it: at least 30 seconds long, with a
// seam that does not click.
inline const char* MusicLoop() { return "bgm"; }

}  // namespace pzm_asset_tests
