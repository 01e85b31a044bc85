#pragma once
// Development defaults shared by the game and the reference server, so a fresh
// clone talks to a server on loopback with no configuration. A real deployment
// overrides all of them through settings; none of these values is secret.

#include <string_view>

namespace net::dev {

inline constexpr std::string_view kApiBase = "http://127.0.0.1:8765/api/v1/";
inline constexpr std::string_view kSiteBase = "http://127.0.0.1:8765/";
inline constexpr std::string_view kUserAgreementUrl = "http://127.0.0.1:8765/mobiles.40";
inline constexpr std::string_view kPrivacyPolicyUrl = "http://127.0.0.1:8765/mobiles.39";
inline constexpr std::string_view kToken = "6f1c2a9e-3b7d-4e58-9a0c-d2f4b6e8a1c3";
inline constexpr std::string_view kSignPrefix = "pzm#k1";
inline constexpr std::string_view kSignSuffix = "z9";
inline constexpr std::string_view kAppId = "2";
inline constexpr unsigned short kPort = 8765;

}  // namespace net::dev
