/*
 * Keeps one process-wide sink behind a mutex; every write to it, test of it and swap takes that
 * lock. The sink runs with the lock held, so it must not call back into these functions.
 */
#include "base/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace base {
namespace {
LogSink& CurrentSink() {
    // Built on first use, so a log call made during another file's static initialisation finds a
    // valid, empty sink.
    static LogSink sink;
    return sink;
}
// Pictures decode on worker threads and may log, so lines are written one at
// a time.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}
}  // namespace

void DebugLog(std::string_view line) {
    const std::lock_guard lock(SinkMutex());
    if (auto& sink = CurrentSink()) sink(line);
}

bool DebugLogEnabled() {
    const std::lock_guard lock(SinkMutex());
    return static_cast<bool>(CurrentSink());
}

LogSink SetLogSink(LogSink sink) {
    const std::lock_guard lock(SinkMutex());
    return std::exchange(CurrentSink(), std::move(sink));
}

LogSink StderrLogSink() {
    return [](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
    };
}

// The sink holds this object's address, so nested captures must end in reverse order, or a dead
// one is put back.
ScopedLogCapture::ScopedLogCapture()
    : previous_(SetLogSink([this](std::string_view line) { lines_.emplace_back(line); })) {}

ScopedLogCapture::~ScopedLogCapture() { SetLogSink(std::move(previous_)); }

bool ScopedLogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace base
