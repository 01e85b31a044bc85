// The headless script driver's own behaviour through the real binary.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/base/temp_folder.h"
#include "tests/e2e/pzm_process.h"

#ifdef PZM_E2E_WITH_SERVER
#include "server/server_process.h"
#endif

namespace {

using nlohmann::json;

TEST(ScriptDriver, AScriptErrorNamesItsLineAndExitsWithTwo) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"dump\n\n# a comment\nfly away\n", "script error at line 4: unknown command 'fly'"},
        {"frames 2\ntap 10\n", "script error at line 2: tap takes 2 argument(s), got 1"},
        {"wait soon\n", "script error at line 1: wait: 'soon' is not a number"},
        {"frames 1\npress NoSuchButton\n", "script error at line 2: no active button NoSuchButton"},
        {"scene Nowhere\n", "script error at line 1: no scene named Nowhere"},
        {"tapcell 0 0\n", "script error at line 1: tapcell needs the game scene"},
    };
    for (const auto& c : cases) {
        // A new folder for each case keeps files left by one run from reaching the next.
        base::testing::TempFolder data;
        const e2e::PzmRun run = e2e::RunPzm(c.script, data.path());
        EXPECT_EQ(run.exitCode, 2) << c.script;
        EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.script << "\n" << run.errors;
    }
}

TEST(ScriptDriver, AStandardInputThatCannotBeReadIsNoScript) {
    base::testing::TempFolder data;
    // The command is built here because RunPzm feeds a script only from a file or through cat. The
    // shell opens the directory / as standard input, which works, but reading from it fails. 2>&1
    // puts the error text into the same pipe, since popen captures standard output alone.
    const std::string command = "PZM_LOG=off '" + std::string(PZM_BINARY) + "' --headless --script - --data-dir '" +
                                data.path().string() + "' < / 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string printed;
    char chunk[256];
    while (const size_t count = std::fread(chunk, 1, sizeof chunk, out)) printed.append(chunk, count);
    const int status = ::pclose(out);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(printed.find("cannot read the script -: unreadable ("), std::string::npos) << printed;
}

TEST(ScriptDriver, PrefsHostCallsToastsAndScreenshotsFromStandardInput) {
    base::testing::TempFolder data;
    const std::string shot = (data.path() / "home.png").string();
    // The host call names an object that does not exist, and the run must still end with 0. The
    // nickname holds a space, so settext has to take both words as its value.
    const std::string script = "dump   # first dump\n"
                               "setint coinAmount 30\n"
                               "settext nickname Ada Lovelace\n"
                               "host noRewardAds NoSuchObject ignored\n"
                               "screenshot " + shot + "\n"
                               "dump\n";
    const e2e::PzmRun run = e2e::RunPzm(script, data.path(), {"--lang", "zh_tw", "--size", "540x960"}, true);
    // These two stop the test on failure because the dumps are indexed right below.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 2u);
    const json& first = run.dumps[0];
    const json& second = run.dumps[1];
    EXPECT_EQ(first["scene"], "HomeScene");
    EXPECT_TRUE(first["sounds"].size() >= 1);  // the music started
    // Traditional Chinese of Taiwan reads the Hong Kong file.
    EXPECT_EQ(first["labels"]["Canvas/PlayBtn/Text"], "開始遊戲");
    EXPECT_FALSE(first["hostCalls"].empty());
    EXPECT_EQ(first["hostCalls"][0]["method"], "currentDeviceLanguage");
    EXPECT_EQ(second["prefs"]["coinAmount"], 30);
    EXPECT_EQ(second["prefs"]["nickname"], "Ada Lovelace");
    EXPECT_TRUE(second["sounds"].empty());  // only what was played since the last dump
    // file_size throws when the file is missing, so this also fails if no screenshot was written.
    EXPECT_TRUE(std::filesystem::file_size(shot) > 1000);
}

TEST(ScriptDriver, FrenchFallsBackToEnglishAndTheLevelFlagStartsTheGame) {
    base::testing::TempFolder data;
    // The script has no scene command, so the flag alone must bring the run to level 5.
    const e2e::PzmRun run = e2e::RunPzm("wait 4\ndump\n", data.path(), {"--lang", "fr", "--level", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["scene"], "GameScene");
    EXPECT_EQ(run.dumps[0]["gameLevels"], 5);
    EXPECT_EQ(run.dumps[0]["prefs"]["currentGameLevel"], 5);
    EXPECT_EQ(run.dumps[0]["prefs"]["useBomb"], 1);  // first-run values written
}

}  // namespace

#ifdef PZM_E2E_WITH_SERVER
// A scripted wait lets real time pass while a request is out, so the home
// scene's registration with a real server lands within a few seconds of game time.
TEST(ScriptDriver, ARealServersAnswerLandsWithinAScriptedWait) {
    base::testing::TempFolder data;
    std::string error;
    server::ServerLaunch launch;
    launch.binary = PZM_SERVER_BINARY;
    // The database lies in the temporary folder; server is declared after data and so is destroyed
    // before it.
    launch.database = (data.path() / "server.db").string();
    auto server = server::ServerProcess::Start(launch, error);
    ASSERT_NE(server, nullptr) << error;
    const e2e::PzmRun run =
        e2e::RunPzm("scene HomeScene\nwait 3\ndump\n", data.path() / "game", {}, false, server->ApiBase());
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.dumps.size(), 1u);
    // value() gives an empty string when the key is missing, so an unanswered registration fails
    // the check instead of breaking the lookup.
    EXPECT_FALSE(run.dumps[0]["prefs"].value("nickname", std::string()).empty()) << run.dumps[0]["prefs"].dump();
    EXPECT_FALSE(run.dumps[0]["prefs"].value("userid-game", std::string()).empty());
}
#endif
