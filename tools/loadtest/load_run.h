#pragma once
// A bounded burst of signed "adstatus" requests against one or more servers,
// kept `concurrency` deep on each of `threads` client threads through the
// frame-polled transport (each thread its own, with kept-alive connections).
//
// Requests are signed as the game signs them. Each in-flight slot is its own
// registered player, and a player's signed timestamps never repeat: the same
// fields at the same millisecond would be one request sent twice, which the
// server refuses.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "net/request_signing.h"

namespace loadtest {

struct LoadPlan {
    std::vector<std::string> apiBases;  // threads take them in turn
    net::SigningKeys keys;
    std::int64_t requests = 20000;  // in all
    std::chrono::seconds timeLimit{20};
    int concurrency = 16;  // per thread
    int threads = 1;
};

struct LoadReport {
    std::int64_t sent = 0;
    std::int64_t answered = 0;    // 200 with a "response.showads" entry
    std::int64_t errors = 0;      // answered otherwise, or failed
    std::int64_t unfinished = 0;  // still running when the time was up: neither
    std::int64_t granted = 0;     // "showads" 1
    double seconds = 0;
    std::string firstError;

    double RequestsPerSecond() const { return seconds > 0 ? static_cast<double>(answered) / seconds : 0; }
};

// Registers the players, then runs the plan; `error` is set if registration fails.
LoadReport RunAdStatusLoad(const LoadPlan& plan, std::string& error);

}  // namespace loadtest
