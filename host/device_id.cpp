/*
 * Keeps a random UUID in a small file and reads it back on later runs. The file's text is accepted
 * only when it passes LooksLikeUuid after trimming; otherwise RandomUuid supplies a new one, which
 * is written back.
 */
#include "host/device_id.h"

#include <array>
#include <cctype>
#include <random>

#include "base/atomic_file.h"
#include "base/log.h"
#include "base/uuid_text.h"

namespace host {

std::string RandomUuid() {
    std::random_device entropy;
    std::array<unsigned char, 16> bytes{};
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(entropy() & 0xFF);
    return base::UuidV4Text(bytes);
}

bool LooksLikeUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only the shape is tested: the version digit is not looked at, and upper-case digits
        // pass.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kDeviceIdFileName;
    if (auto kept = base::ReadFileBytes(file)) {
        // The file is written with a newline, 37 characters in all, which would fail the length
        // test of 36 if it were not trimmed.
        std::string id = *kept;
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back()))) id.pop_back();
        if (LooksLikeUuid(id)) return id;
        base::DebugLog("device id file is damaged, making a new one: " + file.string());
    }
    std::string fresh = RandomUuid();
    // A folder that cannot be made shows up as a failed write below, which is logged.
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    if (!base::ReplaceFileAtomically(file, fresh + "\n"))
        base::DebugLog("device id could not be kept in " + file.string());
    return fresh;
}

}  // namespace host
