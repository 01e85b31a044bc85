/*
 * Runs a script through the real binary by building one shell command and reading its output
 * through a pipe. RunPzm writes the script into the data folder, sends standard error to a file
 * beside it, and parses standard output as one JSON dump per line. Paths and flags pass through
 * Quote, while shellSetup is joined as plain shell text.
 */
#include "tests/e2e/pzm_process.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace e2e {

namespace {
std::string Quote(const std::string& text) {
    std::string out = "'";
    // A quote inside the text closes the string, adds an escaped quote and opens it again: it's
    // becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
}  // namespace

PzmRun RunPzm(const std::string& script, const std::filesystem::path& dataDir,
              const std::vector<std::string>& extraFlags, bool viaStdin, const std::string& apiBase,
              const std::string& logFile, const std::string& shellSetup) {
    std::filesystem::create_directories(dataDir);
    const std::filesystem::path scriptFile = dataDir / "test-script.txt";
    const std::filesystem::path errorFile = dataDir / "test-stderr.txt";
    std::ofstream(scriptFile, std::ios::binary) << script;

    std::string command = shellSetup + std::string(viaStdin ? "cat " + Quote(scriptFile.string()) + " | " : "") +
                          "PZM_LOG=" + Quote(logFile) + " PZM_API_BASE=" + Quote(apiBase) + " " + Quote(PZM_BINARY) + " --headless --script " +
                          (viaStdin ? std::string("-") : Quote(scriptFile.string())) + " --data-dir " +
                          Quote(dataDir.string());
    for (const std::string& flag : extraFlags) command += " " + Quote(flag);
    command += " 2>" + Quote(errorFile.string());

    PzmRun run;
    FILE* out = ::popen(command.c_str(), "r");
    if (out == nullptr) return run;
    std::string text;
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, n);
    // pclose waits for the shell to end, so the error file is complete when it is read below.
    const int status = ::pclose(out);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) run.dumps.push_back(nlohmann::json::parse(line));
    std::ifstream errors(errorFile);
    run.errors.assign(std::istreambuf_iterator<char>(errors), {});
    return run;
}

}  // namespace e2e
