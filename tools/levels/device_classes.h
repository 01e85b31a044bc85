#pragma once
// The three screen classes a level map is drawn for, and whether a board fits.
//
// Each class is judged on one typical screen seen through the game camera
// (orthographic size 5, so the view is 10 world units tall): a tall phone of
// 1080 x 2340, a small phone of 1080 x 1920 and a tablet of 1536 x 2048. The
// board spans the view's width less the side margins, so the column count alone
// sets the cell side; the rows must then fit in the band between the top and
// bottom bars.

#include <span>
#include <string>
#include <string_view>

namespace PZMTools {

struct DeviceClass {
    std::string_view folder;  // the class's folder under "LinkMap/"
    int screenWidth;          // pixels of the typical screen
    int screenHeight;
};

// The classes in the order the level table lists them.
std::span<const DeviceClass> DeviceClasses();

inline constexpr float kCameraOrthographicSize = 5.0f;
// World units between the game scene's top and bottom bars.
inline constexpr float kBoardBandHeight = 6.6f;
// Smallest cell we ship, in screen pixels: about 6 mm on a 400 dpi phone, the
// least a thumb can hit reliably beside its neighbours.
inline constexpr float kMinCellPixels = 96.0f;

// The cell side in world units when `cols` cells span the board, as the game
// lays it out.
float CellSide(const DeviceClass& deviceClass, int cols);

// The cell side in screen pixels.
float CellPixels(const DeviceClass& deviceClass, int cols);

// True when a cols x rows board keeps cells big enough to tap and its rows fit
// in the band between the bars.
bool FitsScreen(const DeviceClass& deviceClass, int cols, int rows);

// The widest board with tappable cells, and the most rows that fit at `cols`.
int MaxColumns(const DeviceClass& deviceClass);
int MaxRows(const DeviceClass& deviceClass, int cols);

// "LinkMap/<folder>/map_<level>.csv", relative to the streaming-assets folder.
std::string LevelMapPath(const DeviceClass& deviceClass, int level);

}  // namespace PZMTools
