// pzm_levels: draws every level map for every device class, measures how often
// its deals can be cleared without props, and writes the map files and the
// level table. See README.md beside this file.

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/levels/device_classes.h"
#include "tools/levels/level_table.h"
#include "tools/levels/level_tuner.h"
#include "tools/levels/share_bands.h"

namespace {
using namespace PZMTools;

struct Options {
    // Default root for both the map files and the table, fixed by a build-time macro; --repo
    // replaces it.
    std::filesystem::path repo = PZM_SOURCE_DIR;
    TuneSettings tune;
    // hardware_concurrency may return 0 when the count is unknown, and with no worker threads no
    // job would ever run.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    int firstLevel = 1;
    int lastLevel = kLevelCount;
    bool write = true;
};

// Accepts only a whole positive decimal number: "12x" stops before the end, and "0", "-3" and an
// empty text fail too. A failed read may still have changed value, so callers must drop it on
// false.
bool ReadNumber(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value > 0;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: pzm_levels [--repo DIR] [--deals N] [--quick N] [--threads N]\n"
                 "                  [--levels FIRST-LAST] [--dry-run]\n"
                 "Writes assets/LinkMap/*/map_N.csv and docs/levels.md under DIR. A partial\n"
                 "range of levels, or --dry-run, only prints what it would write.\n");
    return 2;
}

// Later flags override earlier ones, except that nothing turns write back on. On false the options
// may be half filled, and main then prints the usage instead of using them.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        const bool hasValue = i + 1 < argc;
        int number = 0;
        if (flag == "--dry-run") {
            options.write = false;
        } else if (flag == "--repo" && hasValue) {
            // The ++i consumes the value, so the loop goes on with the next flag. A flag whose
            // value is missing or unreadable matches no branch and ends in the final return false.
            options.repo = argv[++i];
        } else if (flag == "--deals" && hasValue && ReadNumber(argv[++i], number)) {
            options.tune.finalDeals = number;
        } else if (flag == "--quick" && hasValue && ReadNumber(argv[++i], number)) {
            options.tune.quickDeals = number;
        } else if (flag == "--threads" && hasValue && ReadNumber(argv[++i], number)) {
            options.threads = static_cast<unsigned>(number);
        } else if (flag == "--levels" && hasValue) {
            const std::string_view range = argv[++i];
            const std::size_t dash = range.find('-');
            // Splits at the first dash: "5-12" gives 5 and 12, while "7", "-7" and "5-6-7" are
            // refused.
            if (dash == std::string_view::npos || !ReadNumber(range.substr(0, dash), options.firstLevel) ||
                !ReadNumber(range.substr(dash + 1), options.lastLevel) ||
                options.firstLevel > options.lastLevel || options.lastLevel > kLevelCount)
                return false;
            // The table is rebuilt from this run's results alone, so writing after a partial run
            // would drop the rows of all other levels.
            if (options.firstLevel != 1 || options.lastLevel != kLevelCount) options.write = false;
        } else {
            return false;
        }
    }
    return true;
}

// Every (level, class) in parallel, the largest levels first so that the slow
// ones do not end up last on a single thread.
std::vector<TunedLevel> TuneAll(const Options& options) {
    struct Job {
        int level;
        int classIndex;
    };
    std::vector<Job> jobs;
    const int classCount = static_cast<int>(DeviceClasses().size());
    for (int level = options.lastLevel; level >= options.firstLevel; --level)
        for (int c = 0; c < classCount; ++c) jobs.push_back({level, c});
    // Sized before the threads start, so the vector never reallocates and each worker can fill its
    // own slot without a lock.
    std::vector<TunedLevel> results(jobs.size());
    std::atomic<std::size_t> next{0};
    std::mutex printing;
    auto work = [&] {
        // The atomic increment hands each index to exactly one worker. A worker that draws an
        // index past the end stops, so having more threads than jobs does no harm.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            results[i] = TuneLevel(AimOfLevel(jobs[i].level), jobs[i].classIndex, options.tune);
            const TunedLevel& r = results[i];
            // Taken only after the tuning, so the slow part runs in parallel and just the printing
            // waits. Lines appear in the order jobs finish.
            const std::lock_guard lock(printing);
            std::printf("level %2d %-12s %-32s %2d x %-2d %3d tiles  %5.1f%% (aim %4.1f%%)%s\n", r.level,
                        std::string(DeviceClasses()[static_cast<std::size_t>(r.classIndex)].folder).c_str(),
                        DesignName(r.design).c_str(), r.mask.cols(), r.mask.rows(), r.mask.TileCount(),
                        100.0 * r.count.share(), 100.0 * AimOfLevel(r.level).share,
                        r.count.gaveUp > 0 ? (" gave up " + std::to_string(r.count.gaveUp)).c_str() : "");
            std::fflush(stdout);
        }
    };
    // Joined by hand: libc++, Android's standard library, has no std::jthread yet.
    std::vector<std::thread> threads;
    // Each thread gets a copy of the lambda, but its captures are references, so all copies share
    // one counter, mutex and result list. They must be joined before these locals go away.
    for (unsigned t = 0; t < options.threads; ++t) threads.emplace_back(work);
    for (std::thread& thread : threads) thread.join();
    // Puts the results in ascending order, which becomes the row order of the table. No two share
    // both level and class, so the order does not depend on thread timing.
    std::sort(results.begin(), results.end(), [](const TunedLevel& a, const TunedLevel& b) {
        return a.level != b.level ? a.level < b.level : a.classIndex < b.classIndex;
    });
    return results;
}

LevelTableRow RowOf(const TunedLevel& tuned) {
    // The fingerprint is taken from the same ToCsv text that WriteAll writes, so it matches the
    // file's bytes.
    const std::string text = tuned.mask.ToCsv();
    return LevelTableRow{tuned.level,
                         std::string(DeviceClasses()[static_cast<std::size_t>(tuned.classIndex)].folder),
                         DesignName(tuned.design),
                         tuned.mask.cols(),
                         tuned.mask.rows(),
                         tuned.mask.TileCount(),
                         tuned.count.cleared,
                         tuned.count.deals,
                         ContentFingerprint(text)};
}

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps each LF as it is; text mode on Windows would write CRLF and the file would
    // no longer match its fingerprint.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the check below also catches a late write error as well as a
    // failed open.
    out.close();
    if (!out) std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    return static_cast<bool>(out);
}

bool WriteAll(const Options& options, const std::vector<TunedLevel>& tuned) {
    bool ok = true;
    std::vector<LevelTableRow> rows;
    for (const TunedLevel& level : tuned) {
        const DeviceClass& deviceClass = DeviceClasses()[static_cast<std::size_t>(level.classIndex)];
        // WriteFile stands left of the && so that it still runs after an earlier failure; one bad
        // path does not skip the remaining maps.
        ok =
            WriteFile(options.repo / "assets" / LevelMapPath(deviceClass, level.level), level.mask.ToCsv()) &&
            ok;
        rows.push_back(RowOf(level));
    }
    return WriteFile(options.repo / "docs" / "levels.md", LevelTableMarkdown(rows)) && ok;
}

// TuneLevel returns its best drawing even when none reaches the floor, so the floor has to be
// checked here. It goes through all results to report every low one; a share exactly on the floor
// passes.
bool AllAboveFloor(const std::vector<TunedLevel>& tuned) {
    bool ok = true;
    for (const TunedLevel& level : tuned)
        if (level.count.share() < BandOfLevel(level.level).minShare) {
            std::fprintf(
                stderr, "level %d (%s) clears only %.1f%% of its deals\n", level.level,
                std::string(DeviceClasses()[static_cast<std::size_t>(level.classIndex)].folder).c_str(),
                100.0 * level.count.share());
            ok = false;
        }
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) return Usage();
    const auto start = std::chrono::steady_clock::now();
    const std::vector<TunedLevel> tuned = TuneAll(options);
    const bool aboveFloor = AllAboveFloor(tuned);
    // Stays true when nothing is to be written, so a dry run with all levels above their floors
    // exits with 0.
    bool written = true;
    // A map under its floor is never written: the old files stay as they were.
    if (options.write && aboveFloor) written = WriteAll(options, tuned);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%zu maps in %.1f s on %u threads%s\n", tuned.size(), took.count(), options.threads,
                options.write && aboveFloor ? ", written" : " (nothing written)");
    // Exit codes: 0 for success, 1 for a level under its floor or a failed write, and 2, from
    // Usage, for bad arguments.
    return aboveFloor && written ? 0 : 1;
}
