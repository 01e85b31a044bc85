/*
 * Ties each screen class to a pixel size and derives from it how large a board may be. The column
 * count gives the cell side through the game's layout, the camera's height turns that into pixels,
 * and the fit test checks both the cell size and the height of the rows. The two maximum functions
 * count upwards until that test fails.
 */
#include "tools/levels/device_classes.h"

#include <array>

#include "logic/board_layout.h"
#include "logic/level_map_file.h"

namespace PZMTools {
namespace {
constexpr std::array<DeviceClass, 3> kClasses{{
    {"iPhone", 1080, 2340},
    {"small_iPhone", 1080, 1920},
    {"iPad", 1536, 2048},
}};

// Far beyond any screen; only bounds the searches below.
constexpr int kSearchLimit = 64;

PZMGame::CameraView CameraOf(const DeviceClass& deviceClass) {
    return PZMGame::CameraView{kCameraOrthographicSize, deviceClass.screenWidth, deviceClass.screenHeight};
}
}  // namespace

std::span<const DeviceClass> DeviceClasses() {
    return kClasses;
}

float CellSide(const DeviceClass& deviceClass, int cols) {
    return PZMGame::BlockWidth(CameraOf(deviceClass), cols);
}

float CellPixels(const DeviceClass& deviceClass, int cols) {
    // The view's full height is 10 units, so a screen 2340 pixels tall has 234 pixels to the unit.
    const float pixelsPerUnit =
        static_cast<float>(deviceClass.screenHeight) / (2.0f * kCameraOrthographicSize);
    return CellSide(deviceClass, cols) * pixelsPerUnit;
}

bool FitsScreen(const DeviceClass& deviceClass, int cols, int rows) {
    // Keeps a zero or negative column count away from the layout's width calculation.
    if (cols < 1 || rows < 1) return false;
    if (CellPixels(deviceClass, cols) < kMinCellPixels) return false;
    return static_cast<float>(rows) * CellSide(deviceClass, cols) <= kBoardBandHeight;
}

// Stops at the first count that fails, which relies on cells shrinking as columns are added. Gives
// 0 if even one column is too small.
int MaxColumns(const DeviceClass& deviceClass) {
    int cols = 0;
    while (cols < kSearchLimit && CellPixels(deviceClass, cols + 1) >= kMinCellPixels) ++cols;
    return cols;
}

// With a cell side of 0.7, 9 rows take 6.3 units and fit in 6.6, while 10 would need 7. Gives 0
// when the columns alone already make the cells too small.
int MaxRows(const DeviceClass& deviceClass, int cols) {
    int rows = 0;
    while (rows < kSearchLimit && FitsScreen(deviceClass, cols, rows + 1)) ++rows;
    return rows;
}

std::string LevelMapPath(const DeviceClass& deviceClass, int level) {
    return PZMGame::LevelMapRelativePath("LinkMap/" + std::string(deviceClass.folder) + "/map_", level);
}

}  // namespace PZMTools
