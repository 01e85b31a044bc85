// Every screen in the player's language, read from the state dumps of the
// real binary: in English no label, toast or popup shows a Chinese character
// (the nickname the server chose aside), and in Traditional Chinese none
// shows a Simplified-only one nor a sentence left in English.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "logic/game_environment.h"
#include "tests/base/temp_folder.h"
#include "tests/e2e/board_solver.h"
#include "tests/e2e/pzm_process.h"
#ifdef PZM_E2E_WITH_SERVER
#include "server/server_process.h"
#endif

namespace {

using nlohmann::json;

std::u32string CodePoints(const std::string& utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = length == 1 ? c : length == 2 ? (c & 0x1F) : length == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

// Han characters, and the full-width punctuation that only Chinese text uses.
bool IsChinese(char32_t cp) {
    return (cp >= 0x3400 && cp <= 0x4DBF) || (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Characters whose Simplified form differs from the Traditional one, among
// those the game's texts use.
const std::u32string kSimplifiedOnly = CodePoints("关设戏简难续开时间图动弹观视频领锁过击册协议隐爱谢当数暂无广励载败"
                                                  "户离进储这网络获奖闭");

// Two Latin words in a row once the markup is gone: English left in a
// Chinese screen ("PZM" or "1.0.0" alone are fine there).
bool HasEnglishWords(const std::string& text) {
    static const std::regex markup("<[^>]*>");
    static const std::regex twoWords("[A-Za-z]{2,}[ ,.:;!?]+[A-Za-z]{2,}");
    return std::regex_search(std::regex_replace(text, markup, " "), twoWords);
}

// Every text a dump shows: labels (path -> text, the nickname's label left
// out) and toasts, each with where it was seen.
std::vector<std::pair<std::string, std::string>> ShownTexts(const json& dump, const std::string& where) {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [path, text] : dump["labels"].items())
        if (path != "NickName" && !path.ends_with("/NickName")) texts.emplace_back(where + " " + path, text);
    for (const auto& toast : dump["toasts"]) texts.emplace_back(where + " toast", toast.get<std::string>());
    return texts;
}

// A walk over every screen: home, shop (an ad, the pacing toast, a missing
// ad), settings, about, the map, the locked notice, the play popup, the game
// with its pause and exchange popups, a win, and a lose.
std::string EveryScreen(const std::string& winningTaps) {
    return "scene HomeScene\nwait 3\ndump\n"
           "press ShopBtn\nwait 0.8\ndump\n"
           "press RefreshMapOffer/Button\nwait 2\ndump\n"
           "press Panel/CloseBtn\nwait 0.5\n"
           "press RefreshMapOffer/Button\nframes 2\ndump\n"
           "host noRewardAds GameShop\nframes 2\ndump\n"
           "press CloseBtn\nwait 0.8\n"
           "press SettingsBtn\nwait 0.8\ndump\npress CancelBtn\nwait 0.8\n"
           "press AboutBtn\nwait 0.8\ndump\npress CloseBtn\nwait 0.8\n"
           "press PlayBtn\nwait 0.8\ndump\n"
           "press btn2/Button\nwait 0.8\ndump\npress OkBtn\nwait 0.8\n"
           "press btn1/Button\nwait 0.8\ndump\n"
           "press PlayBtn\nwait 4\ndump\n"
           "press PauseBtn\nwait 0.8\ndump\npress ContinueBtn\nwait 0.8\n"
           "setint refreshMap 0\nframes 2\npress RefreshBtn\nwait 0.8\ndump\npress CloseBtn\nwait 0.8\n" +
           winningTaps + "wait 1\ndump\nwait 2\ndump\n" +
           "press RestartBtn\nwait 4\nwait 100\ndump\n";
}

class ScreenLanguage : public ::testing::Test {
protected:
    // Plays EveryScreen in `language` and returns its dumps.
    std::vector<json> Walk(const std::string& language) {
        base::testing::TempFolder data;
        PZMGame::SetDataFolders({PZM_ASSETS_DIR, data.path()});
        PZMGame::SetCameraView({5, 1080, 1920});
        const std::string taps = e2e::WinningTaps(1);
        PZMGame::SetDataFolders({".", "."});
        EXPECT_FALSE(taps.empty());
        std::string apiBase = e2e::kNoServer;
#ifdef PZM_E2E_WITH_SERVER
        std::string error;
        server::ServerLaunch launch;
        launch.binary = PZM_SERVER_BINARY;
        launch.database = data.path() / "server.db";
        auto server = server::ServerProcess::Start(launch, error);
        EXPECT_NE(server, nullptr) << error;
        if (server) apiBase = server->ApiBase();
#endif
        const e2e::PzmRun run = e2e::RunPzm(EveryScreen(taps), data.path(), {"--lang", language}, false, apiBase);
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        return run.dumps;
    }
};

TEST_F(ScreenLanguage, EnglishShowsNoChineseOnAnyScreenAndTraditionalNoSimplified) {
    const std::vector<json> english = Walk("en");
    ASSERT_EQ(english.size(), 16u);
    // The walk reached what it means to check.
    EXPECT_EQ(english[2]["labels"].value("StandInAd/Panel/Title", std::string()), "Stand-in ad");
    EXPECT_FALSE(english[3]["toasts"].empty());
    EXPECT_FALSE(english[4]["toasts"].empty());
    EXPECT_EQ(english[9]["popups"], json::array({"PlayPopup"}));
    EXPECT_EQ(english[10]["scene"], "GameScene");
    EXPECT_EQ(english[13]["remaining"], 0);
    EXPECT_EQ(english[15]["popups"].size(), 1u) << "the level should be lost by now";
    for (size_t i = 0; i < english.size(); ++i)
        for (const auto& [where, text] : ShownTexts(english[i], "dump " + std::to_string(i)))
            for (char32_t cp : CodePoints(text)) EXPECT_FALSE(IsChinese(cp)) << where << ": " << text;

    const std::vector<json> traditional = Walk("zh_hk");
    ASSERT_EQ(traditional.size(), 16u);
    EXPECT_EQ(traditional[10]["labels"].value("GameCanvas/TopBar/LevelPill/Text", std::string()),
              "<#FFFFFF>關卡:</color><#F6FF9C>1</color>");
    EXPECT_EQ(traditional[2]["labels"].value("StandInAd/Panel/Note", std::string()),
              "這不是真正的廣告：桌面版沒有廣告網絡。");
    for (size_t i = 0; i < traditional.size(); ++i)
        for (const auto& [where, text] : ShownTexts(traditional[i], "dump " + std::to_string(i))) {
            for (char32_t cp : CodePoints(text))
                EXPECT_EQ(kSimplifiedOnly.find(cp), std::u32string::npos) << where << ": " << text;
            EXPECT_FALSE(HasEnglishWords(text)) << where << ": " << text;
        }
}

}  // namespace
