#include <gtest/gtest.h>

#include <map>

#include "net/dev_defaults.h"
#include "server/game_store.h"
#include "server/server_options.h"
#include "server/server_process.h"
#include "tests/net/support/test_server.h"

namespace {
using Env = std::map<std::string, std::string, std::less<>>;

// The parser gets its environment as a lookup function, so tests never touch the real one. An
// absent name gives nullopt, which differs from a variable set to an empty string.
server::ParsedOptions Parse(std::vector<std::string> args, const Env& env = {}) {
    return server::ParseServerOptions(args, [&env](std::string_view name) -> std::optional<std::string> {
        // The map's std::less<> comparator is what lets find take a string_view without building a
        // string.
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    });
}

TEST(ServerOptions, DefaultsMatchTheGamesDevelopmentSettings) {
    const auto parsed = Parse({});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->host, "127.0.0.1");
    EXPECT_EQ(parsed.options->port, net::dev::kPort);
    EXPECT_EQ(parsed.options->guard.keys.token.Reveal(), net::dev::kToken);
    EXPECT_EQ(parsed.options->guard.keys.prefix.Reveal(), net::dev::kSignPrefix);
    EXPECT_EQ(parsed.options->guard.keys.suffix.Reveal(), net::dev::kSignSuffix);
    EXPECT_EQ(parsed.options->endpoints.appId, net::dev::kAppId);
}

TEST(ServerOptions, FlagsWinOverTheEnvironment) {
    const Env env = {{"PZM_API_TOKEN", "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee"},
                     {"PZM_REWARD_INTERVAL", "5"},
                     {"PZM_SIGN_SUFFIX", "!?"}};
    // The interval is in both places and the flag's 0 must beat the environment's 5; the token and
    // suffix have no flag, so theirs come from the environment. Port 0 is accepted as a value.
    const auto parsed = Parse({"--reward-interval", "0", "--port", "0", "--deny-ads"}, env);
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(parsed.options->guard.keys.token.Reveal(), "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
    EXPECT_EQ(parsed.options->guard.keys.suffix.Reveal(), "!?");
    EXPECT_EQ(parsed.options->endpoints.rewardLimitSeconds, 0);
    EXPECT_EQ(parsed.options->port, 0);
    EXPECT_TRUE(parsed.options->endpoints.denyAds);
}

TEST(ServerOptions, BadSettingsAreRefusedWithoutQuotingSecrets) {
    const std::vector<std::string> cases[] = {
        {"--token", "not-a-guid-secret"},
        {"--sign-prefix", "seven77"},
        {"--sign-suffix", "x"},
        {"--port", "70000"},
        {"--reward-interval", "-1"},
        {"--request-timeout", "0"},
        {"--connections-per-address", "0"},
        {"--cert", "only-a-cert.pem"},
        {"--host", "0.0.0.0"},
        {"--host", "192.168.1.20"},
        {"--bogus"},
        {"--db"},
    };
    for (const auto& args : cases) {
        const auto parsed = Parse(args);
        EXPECT_FALSE(parsed.options) << args[0];
        EXPECT_FALSE(parsed.error.empty());
        EXPECT_EQ(parsed.error.find("not-a-guid-secret"), std::string::npos);
        EXPECT_EQ(parsed.error.find("seven77"), std::string::npos);
    }
    EXPECT_TRUE(Parse({"--host", "0.0.0.0", "--cert", "c.pem", "--key", "k.pem"}).options);
    EXPECT_TRUE(Parse({"--host", "::1"}).options);
}

TEST(ServerOptions, ADatabaseLocationIsLoggedWithoutItsPassword) {
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://pzm:s3cret@db.internal:5432/pzm", "postgresql://pzm:***@db.internal:5432/pzm"},
        {"postgres://pzm:p@ss@db/pzm?sslmode=require", "postgres://pzm:***@db/pzm?sslmode=require"},
        {"postgresql://pzm@db/pzm", "postgresql://pzm@db/pzm"},
        {"postgresql:///pzm?host=/run/postgresql", "postgresql:///pzm?host=/run/postgresql"},
        {"/var/lib/pzm/server.db", "/var/lib/pzm/server.db"},
    };
    for (const auto& [location, shown] : cases)
        EXPECT_EQ(server::DisplayLocation(location), shown) << location;
}

TEST(ServerOptions, ThePlainServerWillNotStartOnAPublicAddress) {
    net::testing::TempFolder folder;
    server::ServerLaunch launch;
    launch.binary = PZM_SERVER_BINARY;
    launch.database = (folder.Path() / "server.db").string();
    launch.extraArgs = {"--host", "0.0.0.0"};
    EXPECT_EQ(server::RunServerToExit(launch, std::chrono::seconds(10)), 2);
    launch.extraArgs = {"--cert", "/nonexistent/cert.pem", "--key", "/nonexistent/key.pem"};
    EXPECT_EQ(server::RunServerToExit(launch, std::chrono::seconds(10)), 1);
}

// Each SQLite server decides from its own memory: a second one on the same
// file would hand out the same user ids, so it does not start.
TEST(ServerOptions, ASecondServerOnOneSqliteFileDoesNotStart) {
    net::testing::TestServer first;
    ASSERT_TRUE(first.Running()) << first.Error();
    server::ServerLaunch launch;
    launch.binary = PZM_SERVER_BINARY;
    launch.database = first.Database();
    EXPECT_EQ(server::RunServerToExit(launch, std::chrono::seconds(10)), 1);
    EXPECT_EQ(first.Stop(), 0);
    EXPECT_TRUE(first.Restart()) << "the file is free once its server has gone";
}

}  // namespace
