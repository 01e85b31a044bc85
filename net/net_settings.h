#pragma once
// Where the game's server lives and how requests are signed. Read from
// "server.ini" in the persistent-data folder (key=value lines, "#" comments),
// then from the environment, which wins. Anything missing or malformed keeps
// the development default, which points at the reference server on loopback.
//
// Keys (file / environment):
//   api_base        PZM_API_BASE        base address; an endpoint name is joined to it with one "/"
//   token           PZM_API_TOKEN       36-character GUID-form access token
//   sign_prefix     PZM_SIGN_PREFIX     6 printable ASCII characters, no spaces
//   sign_suffix     PZM_SIGN_SUFFIX     2 printable ASCII characters, no spaces
//   site_base       PZM_SITE_BASE       the web site; web views only open pages on it
//   user_agreement  PZM_USER_AGREEMENT  page "mobiles.40"
//   privacy_policy  PZM_PRIVACY_POLICY  page "mobiles.39"
//   connect_timeout_ms  PZM_NET_CONNECT_TIMEOUT_MS  100..60000 (default 3000)
//   timeout_ms          PZM_NET_TIMEOUT_MS          whole transfer, 100..60000 (default 8000)
//
// The token and the signing wrapper are Secrets: they cannot be streamed or
// formatted, and no log line names their values.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "net/http_transport.h"
#include "net/request_signing.h"

namespace net {

struct NetSettings {
    std::string apiBase;
    SigningKeys keys;
    std::string siteBase;
    std::string userAgreementUrl;
    std::string privacyPolicyUrl;
    TransportOptions transport;  // time-outs; the rest keeps its defaults
};

// The built-in development values (shared with the reference server).
NetSettings DefaultNetSettings();

// Looks up one environment variable; std::nullopt when unset.
using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;
EnvLookup ProcessEnvironment();

// Defaults, overridden by `dataDir`/"server.ini" if present, then by `env`.
NetSettings LoadNetSettings(const std::filesystem::path& dataDir,
                            const EnvLookup& env = ProcessEnvironment());

// Checks used for settings and by the server for its own flags.
bool IsGuidToken(std::string_view text);
bool IsPrintableAscii(std::string_view text, std::size_t length);

}  // namespace net
