/*
 * Loads the network settings from built-in defaults, a server.ini file and environment variables,
 * and checks which source wins. Each test writes its own folder and passes the environment as a
 * map through Lookup, so the real environment of the machine plays no part. Rejected values must
 * fall back to the defaults and leave a log line that names the setting but not its value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "base/log.h"
#include "net/dev_defaults.h"
#include "net/net_settings.h"
#include "tests/net/support/test_server.h"

namespace {
using Env = std::map<std::string, std::string, std::less<>>;

// The returned function keeps a reference to the map, so the map must outlive it; that is why the
// tests name even an empty one. A missing name gives nullopt, which differs from a variable set to
// an empty text.
net::EnvLookup Lookup(const Env& env) {
    return [&env](std::string_view name) -> std::optional<std::string> {
        auto it = env.find(name);
        if (it == env.end()) return std::nullopt;
        return it->second;
    };
}

// The unnamed stream closes at the end of the statement, so the file is complete before the
// settings are loaded.
void WriteIni(const std::filesystem::path& folder, const std::string& text) {
    std::ofstream(folder / "server.ini") << text;
}

// A secret must not be printable by accident: no stream operator, no text conversion.
template <typename T>
concept Streamable = requires(std::ostream& out, const T& value) {
    out << value;
};
static_assert(!Streamable<net::Secret>);
static_assert(!std::is_convertible_v<net::Secret, std::string>);
static_assert(!std::is_convertible_v<net::Secret, std::string_view>);

// The folder has no server.ini and the environment is empty, so every value here is a default.
TEST(NetSettings, DefaultsPointAtTheLocalReferenceServer) {
    net::testing::TempFolder folder;
    const Env none;
    const auto settings = net::LoadNetSettings(folder.Path(), Lookup(none));
    EXPECT_EQ(settings.apiBase, "http://127.0.0.1:8765/api/v1/");
    EXPECT_EQ(settings.keys.token.Reveal(), net::dev::kToken);
    EXPECT_EQ(settings.keys.prefix.Reveal().size(), 6u);
    EXPECT_EQ(settings.keys.suffix.Reveal().size(), 2u);
    EXPECT_TRUE(settings.userAgreementUrl.ends_with("mobiles.40"));
    EXPECT_TRUE(settings.privacyPolicyUrl.ends_with("mobiles.39"));
    EXPECT_EQ(settings.transport.connectTimeout, std::chrono::milliseconds(3000));
    EXPECT_EQ(settings.transport.totalTimeout, std::chrono::milliseconds(8000));
}

TEST(NetSettings, AFileThatCannotBeReadOrIsHugeLeavesTheDefaultsWithALogLine) {
    const Env none;
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path& file);
        const char* logged;
    } cases[] = {
        {"a folder", [](const std::filesystem::path& file) { std::filesystem::create_directory(file); },
         "Is a directory"},
        {"a sparse gigabyte",
         [](const std::filesystem::path& file) {
             // A valid first line with port 1, then zeros up to a gigabyte. If the loader used the
             // beginning of an oversized file, apiBase would show that port instead of the
             // default.
             std::ofstream(file) << "api_base=http://127.0.0.1:1/\n";
             std::filesystem::resize_file(file, std::uint64_t{1} << 30);
         },
         "too large"},
    };
    for (const auto& c : cases) {
        net::testing::TempFolder folder;
        c.make(folder.Path() / "server.ini");
        base::ScopedLogCapture log;
        const auto settings = net::LoadNetSettings(folder.Path(), Lookup(none));
        EXPECT_EQ(settings.apiBase, "http://127.0.0.1:8765/api/v1/") << c.what;
        EXPECT_TRUE(log.Contains(c.logged)) << c.what;
    }
}

// The token is in both sources and the environment's wins. The prefix comes only from the file,
// the suffix only from the environment, and the user agreement from neither, so it keeps its
// default. The spaces around the first equals sign must not end up in the value.
TEST(NetSettings, FileOverridesDefaultsAndEnvironmentOverridesFile) {
    net::testing::TempFolder folder;
    WriteIni(folder.Path(),
             "# deployment\n"
             "api_base = https://games.example.com/api/v1/\n"
             "token=11111111-2222-3333-4444-555555555555\n"
             "sign_prefix=Ab#dEf\n"
             "privacy_policy=https://games.example.com/mobiles.39\n"
             "timeout_ms=1500\n");
    const Env env = {{"PZM_API_TOKEN", "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee"},
                     {"PZM_SIGN_SUFFIX", "q!"},
                     {"PZM_NET_CONNECT_TIMEOUT_MS", "700"}};
    const auto settings = net::LoadNetSettings(folder.Path(), Lookup(env));
    EXPECT_EQ(settings.apiBase, "https://games.example.com/api/v1/");
    EXPECT_EQ(settings.keys.token.Reveal(), "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee");
    EXPECT_EQ(settings.keys.prefix.Reveal(), "Ab#dEf");
    EXPECT_EQ(settings.keys.suffix.Reveal(), "q!");
    EXPECT_EQ(settings.privacyPolicyUrl, "https://games.example.com/mobiles.39");
    EXPECT_EQ(settings.userAgreementUrl, net::dev::kUserAgreementUrl);
    // The two timeouts come from different sources, 1500 from the file and 700 from the
    // environment, so setting one must not reset the other.
    EXPECT_EQ(settings.transport.totalTimeout, std::chrono::milliseconds(1500));
    EXPECT_EQ(settings.transport.connectTimeout, std::chrono::milliseconds(700));
}

// Each bad value breaks a different rule: a prefix of 13 characters where the default has 6, a
// token that is no GUID, an ftp address, and a timeout of zero.
TEST(NetSettings, MalformedValuesKeepDefaultsAndTheLogNeverShowsThem) {
    net::testing::TempFolder folder;
    WriteIni(folder.Path(), "sign_prefix=tooLongPrefix\nthis line has no equals sign\n");
    const Env env = {
        {"PZM_API_TOKEN", "secret-but-not-a-guid"}, {"PZM_API_BASE", "ftp://x"}, {"PZM_NET_TIMEOUT_MS", "0"}};
    base::ScopedLogCapture log;
    const auto settings = net::LoadNetSettings(folder.Path(), Lookup(env));
    EXPECT_EQ(settings.keys.token.Reveal(), net::dev::kToken);
    EXPECT_EQ(settings.keys.prefix.Reveal(), net::dev::kSignPrefix);
    EXPECT_EQ(settings.apiBase, net::dev::kApiBase);
    EXPECT_EQ(settings.transport.totalTimeout, std::chrono::milliseconds(8000));
    EXPECT_TRUE(log.Contains("PZM_API_TOKEN"));
    EXPECT_TRUE(log.Contains("sign_prefix"));
    // A line without an equals sign has no key to name, so the log gives its number in the file.
    EXPECT_TRUE(log.Contains("line 2"));
    // The default token is on the list too: falling back to it must not print it either.
    for (const char* secret : {"secret-but-not-a-guid", "tooLongPrefix", net::dev::kToken.data()})
        EXPECT_FALSE(log.Contains(secret)) << secret;
}

}  // namespace
