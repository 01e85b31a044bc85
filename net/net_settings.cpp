/*
 * Builds the network settings in layers: built-in defaults first, then server.ini, then the
 * environment. LoadNetSettings reads the file once into a table, wraps it with the environment
 * lookup in a Sources, and passes each setting through Apply with a check of its own. A value that
 * fails its check leaves the default in place, so loading always ends with a complete set of
 * settings.
 */
#include "net/net_settings.h"

#include <cstdlib>
#include <sstream>
#include <map>

#include "base/file_read.h"
#include "base/format.h"
#include "base/log.h"
#include "net/dev_defaults.h"

namespace net {
namespace {
using RawValues = std::map<std::string, std::string, std::less<>>;

// Strips "\r" as well, because getline leaves it at the end of a line written with Windows line
// endings.
std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

// Far above the dozen short lines the file holds.
constexpr std::size_t kIniFileCap = 64 * 1024;

// An absent file is normal and stays silent; any other failed read is logged. Both return an empty
// table, which leaves the environment and the defaults.
RawValues ReadIniFile(const std::filesystem::path& file) {
    RawValues values;
    const base::FileRead read = base::ReadWholeFile(file, kIniFileCap);
    if (!read.whole()) {
        if (read.outcome != base::ReadOutcome::Absent)
            base::DebugLog(base::Format("server.ini is {0}; the built-in settings are used",
                                        base::DescribeRead(read)));
        return values;
    }
    std::istringstream in(read.bytes);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string text = Trim(line);
        // Tested after trimming, so an indented "#" line is also skipped. A "#" further along a
        // line belongs to the value.
        if (text.empty() || text[0] == '#') continue;
        const auto equals = text.find('=');
        if (equals == std::string::npos) {
            base::DebugLog(base::Format("server.ini line {0} ignored: no '='", number));
            continue;
        }
        // The split is at the first "=", so a value may contain more of them: "sign_suffix = a="
        // stores "a=". A repeated key keeps its last value.
        values[Trim(std::string_view(text).substr(0, equals))] =
            Trim(std::string_view(text).substr(equals + 1));
    }
    return values;
}

struct Key {
    std::string_view file;
    std::string_view env;
};

constexpr Key kApiBase{"api_base", "PZM_API_BASE"};
constexpr Key kToken{"token", "PZM_API_TOKEN"};
constexpr Key kPrefix{"sign_prefix", "PZM_SIGN_PREFIX"};
constexpr Key kSuffix{"sign_suffix", "PZM_SIGN_SUFFIX"};
constexpr Key kSiteBase{"site_base", "PZM_SITE_BASE"};
constexpr Key kUserAgreement{"user_agreement", "PZM_USER_AGREEMENT"};
constexpr Key kPrivacyPolicy{"privacy_policy", "PZM_PRIVACY_POLICY"};
constexpr Key kConnectTimeout{"connect_timeout_ms", "PZM_NET_CONNECT_TIMEOUT_MS"};
constexpr Key kTimeout{"timeout_ms", "PZM_NET_TIMEOUT_MS"};

class Sources {
public:
    Sources(RawValues file, const EnvLookup& env) : file_(std::move(file)), env_(env) {}

    // The environment's value is returned even when it is empty or malformed. The file's value is
    // then not tried, and Apply keeps the default.
    std::optional<std::string> Find(const Key& key) const {
        if (env_) {
            if (auto value = env_(key.env)) return value;
        }
        if (auto it = file_.find(key.file); it != file_.end()) return it->second;
        return std::nullopt;
    }

    // Replaces `target` when a value is present and passes `valid`. A rejected
    // value is named by its key only, so a mistyped secret never reaches the log.
    template <typename Valid>
    void Apply(const Key& key, std::string& target, Valid valid) const {
        auto value = Find(key);
        if (!value) return;
        if (valid(*value)) {
            target = std::move(*value);
        } else {
            base::DebugLog(
                base::Format("Setting {0} ({1}) is malformed; using the default", key.file, key.env));
        }
    }

private:
    RawValues file_;
    // Held by reference, so the lookup must outlive this object; in LoadNetSettings it is a
    // parameter and does.
    const EnvLookup& env_;
};

bool IsAddress(std::string_view text) {
    return text.starts_with("https://") || text.starts_with("http://");
}

bool IsTimeoutMs(std::string_view text) {
    // Five digits are enough for 60000 and keep std::stoi below from overflowing.
    if (text.empty() || text.size() > 5) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    const int value = std::stoi(std::string(text));
    return value >= 100 && value <= 60000;
}

// Passes the number through text so that Apply can serve time-outs too. The text starts as the
// current value, so a rejected setting converts back unchanged: 3000 becomes "3000" and then 3000
// again.
void ApplyTimeout(const Sources& sources, const Key& key, std::chrono::milliseconds& target) {
    std::string text = std::to_string(target.count());
    sources.Apply(key, text, IsTimeoutMs);
    target = std::chrono::milliseconds(std::stoi(text));
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
}  // namespace

bool IsGuidToken(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The hyphens separate groups of 8, 4, 4, 4 and 12 hex digits, 36 characters in all.
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? text[i] != '-' : !IsHexDigit(text[i])) return false;
    }
    return true;
}

// The range starts at 0x21, just after the space. Bytes above 0x7F fail whether char is signed
// (negative, below 0x21) or unsigned (above 0x7E).
bool IsPrintableAscii(std::string_view text, std::size_t length) {
    if (text.size() != length) return false;
    for (char c : text)
        if (c < 0x21 || c > 0x7E) return false;
    return true;
}

NetSettings DefaultNetSettings() {
    NetSettings settings;
    settings.apiBase = std::string(dev::kApiBase);
    settings.keys.token = Secret(std::string(dev::kToken));
    settings.keys.prefix = Secret(std::string(dev::kSignPrefix));
    settings.keys.suffix = Secret(std::string(dev::kSignSuffix));
    settings.siteBase = std::string(dev::kSiteBase);
    settings.userAgreementUrl = std::string(dev::kUserAgreementUrl);
    settings.privacyPolicyUrl = std::string(dev::kPrivacyPolicyUrl);
    return settings;
}

EnvLookup ProcessEnvironment() {
    return [](std::string_view name) -> std::optional<std::string> {
        const char* value = std::getenv(std::string(name).c_str());
        if (!value) return std::nullopt;
        // Copied because a later change to the environment may invalidate getenv's pointer. A
        // variable set to nothing gives an empty string, which counts as present.
        return std::string(value);
    };
}

NetSettings LoadNetSettings(const std::filesystem::path& dataDir, const EnvLookup& env) {
    NetSettings settings = DefaultNetSettings();
    const Sources sources(ReadIniFile(dataDir / "server.ini"), env);

    sources.Apply(kApiBase, settings.apiBase, IsAddress);
    sources.Apply(kSiteBase, settings.siteBase, IsAddress);
    sources.Apply(kUserAgreement, settings.userAgreementUrl, IsAddress);
    sources.Apply(kPrivacyPolicy, settings.privacyPolicyUrl, IsAddress);

    ApplyTimeout(sources, kConnectTimeout, settings.transport.connectTimeout);
    ApplyTimeout(sources, kTimeout, settings.transport.totalTimeout);

    // Apply works on plain strings, so the secrets are unwrapped into locals that start as the
    // defaults, then wrapped again together below.
    std::string token = settings.keys.token.Reveal();
    std::string prefix = settings.keys.prefix.Reveal();
    std::string suffix = settings.keys.suffix.Reveal();
    sources.Apply(kToken, token, IsGuidToken);
    sources.Apply(kPrefix, prefix, [](std::string_view v) { return IsPrintableAscii(v, 6); });
    sources.Apply(kSuffix, suffix, [](std::string_view v) { return IsPrintableAscii(v, 2); });
    settings.keys = {Secret(std::move(token)), Secret(std::move(prefix)), Secret(std::move(suffix))};
    return settings;
}

}  // namespace net
