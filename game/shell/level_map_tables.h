#pragma once
// The level map's constants: ten slots per section, each with its button
// position inside the section's "LevelBtns" container (canvas units, y up),
// its animal head (locked look) and its disc colour (unlocked look). Slot 0
// sits near the bottom of a section and slot 9 near its top, so the path
// climbs with the levels; every section repeats the same heads and colours.

#include <array>

#include "engine/core/math.h"

namespace PZMGame::LevelMap {

inline constexpr int kSections = 9;
inline constexpr int kSlots = 10;
inline constexpr int kLevels = kSections * kSlots;

inline constexpr std::array<const char*, kSlots> kAnimalHeads = {
    "VRBShiba", "VRBFrog", "VRBDevil", "VRBChicken", "VRBCatGray",
    "VRBCat",   "VRBCat(Paws)", "VRBBunnyPink", "VRBPig", "VRBPenguin",
};

inline constexpr std::array<const char*, kSlots> kButtonColours = {
    "VRBCircleButton-Yellow", "VRBCircleButton-Violet",   "VRBCircleButton-Teal",
    "VRBCircleButton-Red",    "VRBCircleButton-Purple",   "VRBCircleButton-PinkRose",
    "VRBCircleButton-Pink",   "VRBCircleButton-Orange",   "VRBCircleButton-Lime",
    "VRBCircleButton-Indigo",
};

// [section - 1][slot]
inline constexpr std::array<std::array<engine::Vec2, kSlots>, kSections> kButtonPositions = {{
    {{{62, -829}, {-33, -591}, {185, -457}, {127, -209}, {25, 47}, {66, 277}, {-23, 488}, {2, 725}, {10, 950}, {-70, 1147}}},
    {{{-25, -788}, {63, -597}, {2, -375}, {128, -88}, {-49, 47}, {136, 152}, {258, 377}, {-5, 399}, {-85, 629}, {42, 840}}},
    {{{5, -830}, {95, -644}, {0, -468}, {98, -311}, {-4, -110}, {56, 124}, {237, 264}, {105, 430}, {128, 614}, {68, 838}}},
    {{{106, -834}, {23, -653}, {34, -441}, {16, -232}, {68, -35}, {45, 171}, {183, 302}, {85, 459}, {1, 609}, {-33, 831}}},
    {{{31, -818}, {50, -584}, {38, -364}, {10, -111}, {-27, 135}, {-7, 344}, {-177, 495}, {-132, 692}, {92, 742}, {328, 842}}},
    {{{171, -811}, {124, -588}, {-50, -463}, {71, -310}, {-65, -156}, {-35, 104}, {32, 345}, {-31, 553}, {79, 696}, {99, 876}}},
    {{{-5, -792}, {35, -577}, {-87, -376}, {121, -283}, {-12, -105}, {-23, 138}, {-26, 329}, {52, 520}, {44, 714}, {-48, 878}}},
    {{{16, -780}, {39, -535}, {-79, -362}, {62, -242}, {145, -69}, {29, 98}, {35, 289}, {-4, 481}, {49, 658}, {-36, 840}}},
    {{{14, -785}, {-66, -562}, {146, -473}, {3, -306}, {-24, -63}, {0, 144}, {184, 267}, {1, 396}, {-10, 627}, {0, 850}}},
}};

// Level of a section (1..9) and slot (0..9): section 1 holds levels 1 to 10.
constexpr int LevelOf(int section, int slot) { return section * 10 + slot - 9; }

}  // namespace PZMGame::LevelMap
