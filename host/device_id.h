#pragma once
// The desktop's stand-in for a phone's device identifier: a random UUID made
// on first need and kept in the data folder, so the same player folder always
// reports the same device.

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// The file inside the data folder that keeps the identifier.
inline constexpr const char* kDeviceIdFileName = "device-id";

// A fresh random version-4 UUID in lower-case 8-4-4-4-12 form.
std::string RandomUuid();
bool LooksLikeUuid(std::string_view text);

// The identifier kept in `dataFolder`. A missing file gets a new identifier;
// a damaged one is kept aside (renamed) and replaced, with a log line. One
// that cannot be read is left as it is: this run uses a temporary identifier
// (logged) and the next run reads the file again. When the new identifier
// cannot be written it is still returned, so the game runs on.
std::string LoadOrCreateDeviceId(const std::filesystem::path& dataFolder);

}  // namespace host
