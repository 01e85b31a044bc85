/*
 * Gives a data folder one lasting identifier. LoadOrCreateDeviceId accepts the file's trimmed text
 * if it has the shape of a UUID; otherwise it makes a new id, and the outcome of the read decides
 * whether the file may be replaced. Every path returns an id, lasting or not.
 */
#include "host/device_id.h"

#include <array>
#include <cctype>
#include <random>

#include "base/atomic_file.h"
#include "base/file_read.h"
#include "base/format.h"
#include "base/log.h"
#include "base/uuid_text.h"

namespace host {
namespace {
// A UUID and its line end, with room to spare.
constexpr std::size_t kDeviceIdCap = 4096;

// Strips the line end that the save below adds; leading blanks stay and fail the shape test.
std::string Trimmed(std::string text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}
}  // namespace

std::string RandomUuid() {
    std::random_device entropy;
    std::array<unsigned char, 16> bytes{};
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(entropy() & 0xFF);
    return base::UuidV4Text(bytes);
}

// Checks the shape only: 32 hex digits and 4 dashes make 36 characters. Upper case passes, and the
// version digit is not looked at.
bool LooksLikeUuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

std::string LoadOrCreateDeviceId(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kDeviceIdFileName;
    const base::FileRead read = base::ReadWholeFile(file, kDeviceIdCap);
    if (read.whole()) {
        std::string id = Trimmed(read.bytes);
        if (LooksLikeUuid(id)) return id;
    }
    std::string fresh = RandomUuid();
    if (read.outcome == base::ReadOutcome::Unreadable) {
        // The player's identity may be in there: leave it, and stand in for it
        // for this run only.
        base::DebugLog(base::Format("device id {0} is {1}; it is left as it is and this run uses a "
                                    "temporary id",
                                    file.string(), base::DescribeRead(read)));
        return fresh;
    }
    // Reached with a damaged file or with a whole one that holds no id. A missing file has nothing
    // to keep and goes straight to the write.
    if (read.outcome != base::ReadOutcome::Absent) {
        const auto aside = base::KeepFileAside(file);
        base::DebugLog(base::Format("device id {0} is damaged ({1}); a new one is made{2}", file.string(),
                                    read.whole() ? std::string("not an id") : base::DescribeRead(read),
                                    aside ? ", the old one kept as " + aside->string() : std::string()));
        if (!aside) return fresh;  // never write over what could not be kept
    }
    // The error can be dropped because a folder that could not be made also makes the write below
    // fail, and that is logged.
    std::error_code ignored;
    std::filesystem::create_directories(dataFolder, ignored);
    if (const base::WriteResult written = base::ReplaceFileAtomically(file, fresh + "\n"); !written)
        base::DebugLog(written.problem + "; the device id will differ next run");
    return fresh;
}

}  // namespace host
