#include "server/stop_signals.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace server {
namespace {
sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}
}  // namespace

void BlockStopSignals() {
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

bool ServeUntilStopSignal(const std::function<bool()>& run, const std::function<void()>& stop) {
    // A signal may come before the serving loop runs, when a stop would be
    // lost, so the waiter keeps asking until run() has returned.
    const sigset_t signals = StopSignals();
    std::atomic<bool> finished{false};
    std::thread stopper([&] {
        int received = 0;
        sigwait(&signals, &received);
        while (!finished) {
            stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });
    const bool served = run();
    finished = true;
    pthread_kill(stopper.native_handle(), SIGTERM);  // wakes the waiter if no signal came
    stopper.join();
    return served;
}

}  // namespace server
