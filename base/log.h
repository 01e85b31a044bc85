#pragma once
// The game's debug log: plain lines, one level, no error codes.
//
// Lines go to the installed sink. With no sink installed the log is off, and
// DebugLogEnabled() lets hot paths (the connection search traces every cell it
// reads) skip building their lines at all. Any thread may write a line.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

using LogSink = std::function<void(std::string_view line)>;

// Writes one line to the current sink, if any.
void DebugLog(std::string_view line);

// True when a sink is installed, so a caller may skip formatting.
bool DebugLogEnabled();

// Replaces the sink; an empty function turns the log off. Returns the old one.
LogSink SetLogSink(LogSink sink);

// A sink that writes each line to standard error.
LogSink StderrLogSink();

// Collects every line written while it lives; restores the previous sink after.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace base
