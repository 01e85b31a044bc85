/*
 * Turns the command line and environment of the server into checked ServerOptions, or one error
 * text. ParseServerOptions runs three steps that share a RawValues: Collect gathers texts without
 * judging them, Apply checks and converts each one, and CheckTransport looks at the finished
 * combination. Each step returns an empty string for success, and the first error stops the rest,
 * so a caller never gets half-filled options.
 */
#include "server/server_options.h"

#include <charconv>
#include <functional>
#include <map>

#include "net/address_policy.h"
#include "net/dev_defaults.h"

namespace server {

const char* const kServerUsage =
    "usage: pzm_server [--host ADDR] [--port N] [--db PATH] [--cert PEM --key PEM]\n"
    "                  [--token T] [--sign-prefix P] [--sign-suffix S]\n"
    "                  [--reward-interval S] [--interstitial-interval S] [--app-id ID]\n"
    "                  [--request-timeout S] [--connections-per-address N] [--deny-ads] [--verbose]\n"
    "Secrets may come from PZM_API_TOKEN, PZM_SIGN_PREFIX and PZM_SIGN_SUFFIX instead.\n";

namespace {
// Accepts a whole number from 0 to max and nothing around it. "80x" fails because parsing stops
// before the end, "-1" is read and then refused by the range check, and a number too large for 64
// bits comes back as an error from from_chars.
std::optional<std::int64_t> ParseCount(const std::string& text, std::int64_t max) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 0 || value > max) return std::nullopt;
    return value;
}

// Settings that may come from a flag or the environment, before checking.
struct RawValues {
    // Keyed by flag name whichever source the value came from, so a later write replaces an
    // earlier one.
    std::map<std::string, std::string> byFlag;
    std::vector<std::string> switches;
};

// Variables are stored under the flag they stand for, so they pass the same checks in Apply, and
// an error about one names the flag or setting, not the variable. A flag without an entry here can
// only be given on the command line.
const std::map<std::string, std::string>& EnvironmentNames() {
    static const std::map<std::string, std::string> names = {
        {"--db", "PZM_SERVER_DB"},
        {"--token", "PZM_API_TOKEN"},
        {"--sign-prefix", "PZM_SIGN_PREFIX"},
        {"--sign-suffix", "PZM_SIGN_SUFFIX"},
        {"--reward-interval", "PZM_REWARD_INTERVAL"},
        {"--interstitial-interval", "PZM_INTERSTITIAL_INTERVAL"},
    };
    return names;
}

// A new flag that takes a value needs an entry here and a branch in Apply. With the entry alone it
// would be accepted and have no effect, since Apply passes over names it does not handle.
bool TakesValue(const std::string& flag) {
    static const char* const kFlags[] = {"--host",
                                         "--port",
                                         "--db",
                                         "--cert",
                                         "--key",
                                         "--token",
                                         "--sign-prefix",
                                         "--sign-suffix",
                                         "--reward-interval",
                                         "--interstitial-interval",
                                         "--app-id",
                                         "--request-timeout",
                                         "--connections-per-address"};
    for (const char* name : kFlags)
        if (flag == name) return true;
    return false;
}

// The environment is read first and the arguments after it, which is what lets flags win. When a
// flag is repeated, its last value counts.
std::string Collect(const std::vector<std::string>& args, const net::EnvLookup& env, RawValues& raw) {
    for (const auto& [flag, name] : EnvironmentNames())
        if (auto value = env ? env(name) : std::nullopt) raw.byFlag[flag] = *value;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (flag == "--deny-ads" || flag == "--verbose" || flag == "--help" || flag == "-h") {
            raw.switches.push_back(flag);
        } else if (TakesValue(flag)) {
            if (i + 1 >= args.size()) return "missing value after " + flag;
            // The next argument is taken as the value whatever it looks like: "--db --verbose"
            // names a database "--verbose" and switches nothing on.
            raw.byFlag[flag] = args[++i];
        } else {
            return "unknown argument " + flag;
        }
    }
    return {};
}

bool Has(const RawValues& raw, const std::string& flag) {
    for (const auto& name : raw.switches)
        if (name == flag) return true;
    return false;
}

std::string Apply(const RawValues& raw, ServerOptions& options) {
    std::string token(net::dev::kToken), prefix(net::dev::kSignPrefix), suffix(net::dev::kSignSuffix);
    // The map is sorted by flag, so of several bad values the alphabetically first is reported:
    // "--request-timeout 0 --port x" complains about --port.
    for (const auto& [flag, value] : raw.byFlag) {
        if (flag == "--host") {
            options.host = value;
        } else if (flag == "--port") {
            const auto port = ParseCount(value, 65535);
            if (!port) return "--port needs a number from 0 to 65535";
            options.port = static_cast<int>(*port);
        } else if (flag == "--db") {
            options.dbPath = value;
        } else if (flag == "--cert") {
            options.certPath = value;
        } else if (flag == "--key") {
            options.keyPath = value;
        } else if (flag == "--token") {
            if (!net::IsGuidToken(value)) return "the token must be 36 characters in GUID form";
            token = value;
        } else if (flag == "--sign-prefix") {
            if (!net::IsPrintableAscii(value, 6)) return "the signing prefix must be 6 ASCII characters";
            prefix = value;
        } else if (flag == "--sign-suffix") {
            if (!net::IsPrintableAscii(value, 2)) return "the signing suffix must be 2 ASCII characters";
            suffix = value;
        } else if (flag == "--reward-interval" || flag == "--interstitial-interval") {
            // The upper limit is 604800 seconds. Zero is allowed and means no wait between two
            // ads, unlike the two settings below, where zero is refused separately because
            // ParseCount lets it through.
            const auto seconds = ParseCount(value, 7 * 24 * 3600);
            if (!seconds) return flag + " needs a number of seconds (0 to a week)";
            (flag == "--reward-interval" ? options.endpoints.rewardLimitSeconds
                                         : options.endpoints.interstitialLimitSeconds) = *seconds;
        } else if (flag == "--request-timeout") {
            const auto seconds = ParseCount(value, 300);
            if (!seconds || *seconds == 0) return "--request-timeout needs a number of seconds (1 to 300)";
            options.requestTimeoutSeconds = static_cast<int>(*seconds);
        } else if (flag == "--connections-per-address") {
            const auto count = ParseCount(value, 20000);
            if (!count || *count == 0) return "--connections-per-address needs a number from 1 to 20000";
            options.connectionsPerAddress = static_cast<int>(*count);
        } else if (flag == "--app-id") {
            if (value.empty() || value.size() > 32) return "--app-id needs a short id";
            options.endpoints.appId = value;
        }
    }
    // Set after the loop because the three keys are stored together, whichever of them were given.
    options.guard.keys = {net::Secret(token), net::Secret(prefix), net::Secret(suffix)};
    options.endpoints.denyAds = Has(raw, "--deny-ads");
    options.verbose = Has(raw, "--verbose");
    options.help = Has(raw, "--help") || Has(raw, "-h");
    return {};
}

// Runs after Apply because it judges settings in combination. The pair check comes first: UsesTls
// looks at the certificate alone, so it only means something once both paths are known to be set
// or both empty.
std::string CheckTransport(const ServerOptions& options) {
    if (options.certPath.empty() != options.keyPath.empty()) return "--cert and --key go together";
    if (!options.UsesTls() && !net::IsLoopbackHost(options.host))
        return "plain HTTP is only served on a loopback address; give --cert and --key for " + options.host;
    return {};
}
}  // namespace

ParsedOptions ParseServerOptions(const std::vector<std::string>& args, const net::EnvLookup& env) {
    ParsedOptions parsed;
    RawValues raw;
    ServerOptions options;
    parsed.error = Collect(args, env, raw);
    if (parsed.error.empty()) parsed.error = Apply(raw, options);
    if (parsed.error.empty()) parsed.error = CheckTransport(options);
    // Help takes the same path as any other run: "--help" beside a bad port yields the error and
    // no options.
    if (parsed.error.empty()) parsed.options = std::move(options);
    return parsed;
}

}  // namespace server
