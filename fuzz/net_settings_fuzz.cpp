// A "server.ini" from anywhere, read as the game reads its settings at start.
// Whatever the file says, the settings keep their shapes: an address, a token
// of GUID form and time-outs in range.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fuzz/fuzz_support.h"
#include "net/net_settings.h"

namespace {
// Never destroyed, so the clean-up at exit can still name it.
const std::filesystem::path& Folder() {
    static const std::filesystem::path* const folder = [] {
        auto* path = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                               ("pzm-fuzz-settings-" + std::to_string(getpid())));
        std::filesystem::create_directories(*path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Folder(), ignored);
        });
        return path;
    }();
    return *folder;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogOnce();
    {
        std::ofstream out(Folder() / "server.ini", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const net::NetSettings settings =
        net::LoadNetSettings(Folder(), [](std::string_view) { return std::optional<std::string>(); });
    fuzz::Check(settings.apiBase.starts_with("http"), "the API base stays an address");
    fuzz::Check(net::IsGuidToken(settings.keys.token.Reveal()), "the token keeps its form");
    const auto timeout = settings.transport.totalTimeout.count();
    fuzz::Check(timeout >= 100 && timeout <= 60000, "the time-out stays in range");
    return 0;
}
