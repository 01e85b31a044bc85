/*
 * Checks which server addresses the game may talk to and how an endpoint is appended to a base
 * address. Both tests run a table of inputs through one function and print the failing address.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "net/address_policy.h"

namespace {

TEST(AddressPolicy, HttpsAnywhereAndPlainHttpOnlyToThisMachine) {
    const std::pair<const char*, bool> cases[] = {
        {"https://games.example.com/api/v1/", true},
        {"https://203.0.113.5:8443/api/v1/", true},
        {"http://127.0.0.1:8765/api/v1/", true},
        {"http://127.45.6.7/api/v1/", true},
        {"http://localhost:8765/api/v1/", true},
        {"http://[::1]:8765/api/v1/", true},
        {"http://games.example.com/api/v1/", false},
        {"http://localhost.example.com/api/v1/", false},
        {"http://128.0.0.1/api/v1/", false},
        {"http://10.0.0.2/api/v1/", false},
        {"http://[::2]/api/v1/", false},
        {"ftp://127.0.0.1/api/v1/", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
        {"", false},
    };
    for (const auto& [url, permitted] : cases) EXPECT_EQ(net::IsPermittedAddress(url), permitted) << url;
}

// The slash may come from the base, from neither side or from both.
TEST(AddressPolicy, AnEndpointJoinsItsBaseWithExactlyOneSlash) {
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"http://127.0.0.1:18765/api/v1/", "appuser", "http://127.0.0.1:18765/api/v1/appuser"},
        {"http://127.0.0.1:18765/api/v1", "appuser", "http://127.0.0.1:18765/api/v1/appuser"},
        {"http://127.0.0.1:18765", "appuser", "http://127.0.0.1:18765/appuser"},
        {"https://games.example.com/api/v1/", "/adstatus", "https://games.example.com/api/v1/adstatus"},
    };
    for (const auto& [base, endpoint, url] : cases) EXPECT_EQ(net::JoinUrl(base, endpoint), url) << base;
}

}  // namespace
