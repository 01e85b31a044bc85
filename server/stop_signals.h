#pragma once
// SIGINT and SIGTERM stop a server process cleanly: they are blocked in every
// thread and taken by one waiting thread instead of a handler, so stopping
// happens outside signal context.

#include <functional>

namespace server {

// Call first in main(), before any thread starts, so every thread inherits it.
void BlockStopSignals();

// Runs `run` (which serves until `stop` is called) and calls `stop` once a
// stop signal comes; returns what `run` returned.
bool ServeUntilStopSignal(const std::function<bool()>& run, const std::function<void()>& stop);

}  // namespace server
