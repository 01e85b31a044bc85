#pragma once
// A bounded burst of signed "adstatus" requests against one server, kept
// `concurrency` deep through the frame-polled transport.

#include <chrono>
#include <cstdint>
#include <string>

#include "net/request_signing.h"

namespace loadtest {

struct LoadPlan {
    std::string apiBase;
    net::SigningKeys keys;
    std::int64_t requests = 20000;
    std::chrono::seconds timeLimit{20};
    int concurrency = 16;
};

struct LoadReport {
    std::int64_t sent = 0;
    std::int64_t answered = 0;  // 200 with a "response.showads" entry
    std::int64_t errors = 0;    // anything else
    std::int64_t granted = 0;   // "showads" 1
    double seconds = 0;
    std::string firstError;

    double RequestsPerSecond() const { return seconds > 0 ? static_cast<double>(answered) / seconds : 0; }
};

// Registers one device, then runs the plan; `error` is set if registration fails.
LoadReport RunAdStatusLoad(const LoadPlan& plan, std::string& error);

}  // namespace loadtest
