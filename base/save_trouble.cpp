/*
 * Remembers which files are in trouble, so that repeated reports of one file log a single line,
 * and passes alerts to one listener or holds them until it comes. The state is shared without a
 * lock, so calls must not overlap.
 */
#include "base/save_trouble.h"

#include <set>
#include <utility>

#include "base/log.h"

namespace base {
namespace {
struct Trouble {
    std::set<std::filesystem::path> files;
    std::function<void()> listener;
    bool alertedThisRun = false;
    bool alertWaiting = false;
};

Trouble& Current() {
    static Trouble trouble;
    return trouble;
}

void Alert(SaveAlert alert) {
    Trouble& trouble = Current();
    if (alert == SaveAlert::Never || (alert == SaveAlert::Once && trouble.alertedThisRun)) return;
    trouble.alertedThisRun = true;
    if (trouble.listener)
        trouble.listener();
    else
        trouble.alertWaiting = true;
}
}  // namespace

void ReportSaveTrouble(const std::filesystem::path& file, std::string_view line, SaveAlert alert) {
    // The insert succeeds only for a file not yet listed; the alert is raised either way.
    if (Current().files.insert(file).second) DebugLog(line);
    Alert(alert);
}

void ReportSaveRecovered(const std::filesystem::path& file) {
    if (Current().files.erase(file) > 0) DebugLog(file.string() + " is saved again");
}

bool InSaveTrouble(const std::filesystem::path& file) {
    return Current().files.contains(file);
}

void SetSaveAlertListener(std::function<void()> listener) {
    Trouble& trouble = Current();
    trouble.listener = std::move(listener);
    trouble.alertedThisRun = false;
    // Alerts raised while nobody listened collapse into one call, which counts as the new run's
    // first, so a later Once stays silent.
    if (trouble.listener && std::exchange(trouble.alertWaiting, false)) {
        trouble.alertedThisRun = true;
        trouble.listener();
    }
}

}  // namespace base
