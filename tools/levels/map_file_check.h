#pragma once
// The linter's verdict on one level map file as we ship it.
//
// Stricter than the game's reader on purpose: the game accepts any line ending
// and any cell text, but our files use "0" and "1" only, LF after every line,
// so that they compare and hash the same on every checkout.

#include <string>
#include <string_view>
#include <vector>

#include "tools/levels/device_classes.h"

namespace PZMTools {

// What is wrong with `text` as the map file of `deviceClass`; empty when fine.
std::vector<std::string> MapFileProblems(std::string_view text, const DeviceClass& deviceClass);

}  // namespace PZMTools
