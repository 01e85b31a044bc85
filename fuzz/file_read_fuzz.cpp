// The file layer over real files and a backend with faults, both drawn from
// the input: a file, nothing, a folder or a dangling link in its place, read
// in short pieces, with an I/O error, a size that lies or an early end. No
// read may pass a fault off as the whole file, and the preferences and saved
// boards opened over such a file must never move or overwrite what they
// cannot read.
//
// Input: six bytes of choices, then the file's content.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "base/file_read.h"
#include "base/key_value_store.h"
#include "fuzz/fuzz_support.h"
#include "logic/game_environment.h"
#include "tests/base/faulty_files.h"

namespace {
namespace fs = std::filesystem;

// In memory where the system offers it: every run writes and syncs files.
// Never destroyed, so the clean-up at exit can still name it.
const fs::path& Folder() {
    static const fs::path* const folder = [] {
        std::error_code ignored;
        const fs::path root = fs::is_directory("/dev/shm", ignored) ? fs::path("/dev/shm") : fs::temp_directory_path();
        auto* path = new fs::path(root / ("pzm-fuzz-files-" + std::to_string(getpid())));
        fs::create_directories(*path);
        std::atexit([] {
            std::error_code kept;
            fs::remove_all(Folder(), kept);
        });
        return path;
    }();
    return *folder;
}

enum class Kind { File, Absent, Folder, DanglingLink };

void Place(const fs::path& path, Kind kind, std::string_view content) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
    switch (kind) {
        case Kind::File: std::ofstream(path, std::ios::binary) << content; break;
        case Kind::Absent: break;
        case Kind::Folder: fs::create_directory(path, ignored); break;
        case Kind::DanglingLink: fs::create_symlink(path.string() + ".gone", path, ignored); break;
    }
}

bool StillInPlace(const fs::path& path, Kind kind) {
    std::error_code ignored;
    if (kind == Kind::Folder) return fs::is_directory(fs::symlink_status(path, ignored));
    if (kind == Kind::DanglingLink) return fs::is_symlink(fs::symlink_status(path, ignored));
    return true;
}

void CleanFolder() {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(Folder(), ignored)) fs::remove_all(entry.path(), ignored);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogOnce();
    if (size < 6) return 0;
    const Kind kind = static_cast<Kind>(data[0] % 4);
    const std::string_view content = fuzz::AsText(data + 6, size - 6);
    base::testing::Fault fault;
    if (data[1] & 1) fault.chunk = 1 + data[2] % 16;
    if (data[1] & 2) fault.errorAt = data[3];
    if (data[1] & 4) fault.endAt = data[4];
    if (data[1] & 8) fault.size = data[5] * std::uint64_t{1} << (data[1] & 16 ? 32 : 0);
    if (data[1] & 32) fault.sizeUnknown = true;
    if (data[1] & 64) fault.openError = data[1] & 128 ? ENOENT : EIO;
    const std::size_t cap = 64 + data[2];

    CleanFolder();
    const fs::path file = Folder() / "playerprefs.dat";
    Place(file, kind, content);

    base::testing::FaultyFiles faulty;
    faulty.Set(file, fault);
    const base::FileRead plain = base::ReadWholeFile(file, cap);
    const base::FileRead read = base::ReadWholeFile(file, cap, faulty);
    for (const base::FileRead* each : {&plain, &read}) {
        fuzz::Check(each->whole() || each->bytes.empty(), "only a whole read carries bytes");
        fuzz::Check(each->bytes.size() <= cap, "never more than the cap");
        fuzz::Check(each->outcome == base::ReadOutcome::Whole || each->outcome == base::ReadOutcome::Absent ||
                        !each->problem.empty(),
                    "a failed read says why");
    }
    const bool fitting = kind == Kind::File && content.size() <= cap;
    fuzz::Check(plain.whole() == fitting, "plain files are whole exactly when they are files within the cap");
    if (plain.whole()) fuzz::Check(plain.bytes == content, "a whole plain read is the file");
    fuzz::Check((plain.outcome == base::ReadOutcome::Absent) == (kind == Kind::Absent), "absent means nothing there");
    // A backend that tells the true size can cut, fail or dribble its reads:
    // the read is still the whole file or not whole at all. (One that lies
    // about the size and ends just there serves a smaller file, truly.)
    if (read.whole() && !fault.sizeUnknown && !fault.size)
        fuzz::Check(read.bytes == content, "a whole read through faults is still the whole file");

    // The game's readers over the same file: what cannot be read stays put.
    PZMGame::SetDataFolders({Folder(), Folder()});
    {
        base::KeyValueStore store(file);
        store.SetInt("coinAmount", 1);
        fuzz::Check(StillInPlace(file, kind), "unreadable preferences are left where they are");
        fuzz::Check(store.GetInt("coinAmount") == 1, "the change is kept in memory");
    }
    const fs::path board = PZMGame::SavedBoards().PathOf(1);
    Place(board, kind, content);
    const auto saved = PZMGame::SavedBoards().Read(1);
    fuzz::Check(saved.state != PZMGame::SavedBoardState::Board || (saved.board && saved.board->gameLevels == 1),
                "a saved board is for the level asked for");
    PZMGame::MapInfo won;
    won.gameLevels = 1;
    won.starObtained = 3;
    const bool stored = PZMGame::SavedBoards().Store(won, base::SaveAlert::Never);
    fuzz::Check(StillInPlace(board, kind), "an unreadable saved board is never written over");
    fuzz::Check(stored || kind == Kind::Folder || kind == Kind::DanglingLink, "a readable board takes the win");
    PZMGame::SetDataFolders({".", "."});
    return 0;
}
