#pragma once
// Runs the real pzm binary headless on a script and collects what it wrote.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct PzmRun {
    int exitCode = -1;
    std::vector<nlohmann::json> dumps;  // one per "dump", in order
    std::string errors;                 // standard error
};

// `script` is the text of the script; extra flags go after the defaults
// (--headless, --script, --data-dir). With viaStdin the script is piped in
// as "--script -". The game talks to the server at `apiBase`; by default a
// closed loopback port, so a run never reaches a game server that happens to
// be running on this machine. The debug log is off unless `logFile` names a
// file for it. `shellSetup` runs in the shell first ("ulimit -f 0; ").
inline constexpr const char* kNoServer = "http://127.0.0.1:9/api/v1/";
PzmRun RunPzm(const std::string& script, const std::filesystem::path& dataDir,
              const std::vector<std::string>& extraFlags = {}, bool viaStdin = false,
              const std::string& apiBase = kNoServer, const std::string& logFile = "off",
              const std::string& shellSetup = "");

}  // namespace e2e
