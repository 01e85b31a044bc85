// Texts read at a glance: short ones sit on one line of their box in every
// language (a word left alone on a second line looks broken), and no text of
// a popup runs onto its panel's rim.
#include <gtest/gtest.h>

#include "content/game_scene.h"
#include "content/shell_popups.h"
#include "engine/core/templates.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/common/screen_texts.h"
#include "game/common/ss_tools.h"
#include "tests/game/shell/scene_fixture.h"

namespace {

class TextFitTest : public shelltest::SceneTest {};

constexpr const char* kLanguages[] = {"zh_cn", "zh_hk", "en"};

// Every toast the game shows, the longest level number included.
TEST_F(TextFitTest, EveryToastOfTheGameFitsOnOneLineInEachLanguage) {
    const char* const keys[] = {"toastAdPacing",        "toastNoRewardedAd",     "toastNoInterstitialAd",
                                "toastNoAd",            "toastLevelUnavailable", "toastLevelLoadFailed",
                                "toastProgressNotSaved"};
    for (const char* language : kLanguages) {
        SetDeviceLanguage(language);
        for (const char* key : keys) {
            const std::string text = screen_texts::TextWith(key, "90");
            SSTools::ShowMessage(text, SSTools::Position::bottom, SSTools::Time::oneSecond);
            engine::GameObject* copy = nullptr;
            engine::ForEachObject([&](engine::GameObject& o) {
                if (o.parent() == nullptr && o.name == "Message") copy = &o;
            });
            ASSERT_NE(copy, nullptr);
            const auto* label = SSTools::MessageLabelObject(copy)->GetComponent<engine::Label>();
            ASSERT_EQ(label->text, text);
            ASSERT_GT(label->preferredSize().x, 0) << "no font";
            EXPECT_EQ(label->lineCount(), 1) << language << " " << key << ": " << text;
            engine::DestroyImmediate(copy);
        }
    }
}

// The one-line texts of the shell's popups: the shop's offer above its
// props and the locked notice's reason.
TEST_F(TextFitTest, OneLineTextsOfThePopupsFitInEachLanguage) {
    const struct {
        const char* popup;
        const char* label;
    } texts[] = {{content::kShopPopup, "Body"}, {content::kLockedPopup, "Body"}};
    for (const char* language : kLanguages) {
        SetDeviceLanguage(language);
        for (const auto& text : texts) {
            engine::GameObject* popup = engine::Instantiate(engine::Templates::Get(text.popup));
            ASSERT_NE(popup, nullptr) << text.popup;
            const auto* label = popup->FindChild(text.label)->GetComponent<engine::Label>();
            ASSERT_GT(label->preferredSize().x, 0) << "no font";
            EXPECT_EQ(label->lineCount(), 1) << language << " " << text.popup << ": " << label->text;
            engine::DestroyImmediate(popup);
        }
    }
}

// Every popup title on the ribbon, which holds one line: the level title
// with the longest number included.
TEST_F(TextFitTest, EveryPopupTitleFitsOnItsRibbonInEachLanguage) {
    const char* const keys[] = {"settings",      "shopTitle", "aboutTitle", "lockedTitle", "exchangeTitle",
                                "winTitle",      "loseTitle", "pause",      "quitTitle",   "levelInfo"};
    for (const char* language : kLanguages) {
        SetDeviceLanguage(language);
        engine::GameObject* popup = engine::Instantiate(engine::Templates::Get(content::kLockedPopup));
        ASSERT_NE(popup, nullptr);
        auto* title = popup->FindChild("Title")->FindChild("TitleText")->GetComponent<engine::Label>();
        for (const char* key : keys) {
            title->text = screen_texts::TextWith(key, "90");
            ASSERT_GT(title->preferredSize().x, 0) << "no font";
            EXPECT_EQ(title->lineCount(), 1) << language << " " << key << ": " << title->text;
        }
        engine::DestroyImmediate(popup);
    }
}

// The exchange popup's offer for each prop. The Chinese offers are one run of
// characters, so a second line would cut a prop's name in two.
TEST_F(TextFitTest, TheExchangeOfferKeepsEachChinesePropNameOnOneLine) {
    using PZMGame::GamePropStatus;
    for (const char* language : {"zh_cn", "zh_hk"}) {
        SetDeviceLanguage(language);
        for (GamePropStatus prop : {GamePropStatus::GamePropRefreshMap, GamePropStatus::GamePropAutoConnect,
                                    GamePropStatus::GamePropBomb}) {
            engine::GameObject* popup =
                engine::Instantiate(engine::Templates::Get(PZMGame::game_scene::kExchangePopup));
            ASSERT_NE(popup, nullptr);
            auto* notice = popup->FindChild("NoticeLabel")->GetComponent<engine::Label>();
            notice->text = screen_texts::ExchangeOffer(prop);
            EXPECT_EQ(notice->lineCount(), 1) << language << ": " << notice->text;
            engine::DestroyImmediate(popup);
        }
    }
}

// Every text of every popup stays inside the popup's panel, clear of its
// rim (a caption on the rim reads as cut off), and a box made for one line
// of its text holds it on one line in every language.
TEST_F(TextFitTest, EveryTextOfAPopupStaysInsideItsPanel) {
    constexpr float kRim = 36;  // the panels' border and shadow, in canvas units
    const char* const popups[] = {content::kPlayPopup,
                                  content::kLockedPopup,
                                  content::kSettingsPopup,
                                  content::kShopPopup,
                                  content::kAboutPopup,
                                  content::kQuitPopup,
                                  PZMGame::game_scene::kWinPopup,
                                  PZMGame::game_scene::kLosePopup,
                                  PZMGame::game_scene::kPausePopup,
                                  PZMGame::game_scene::kExchangePopup};
    for (const char* language : kLanguages) {
        SetDeviceLanguage(language);
        for (const char* path : popups) {
            engine::GameObject* popup = engine::Instantiate(engine::Templates::Get(path));
            ASSERT_NE(popup, nullptr) << path;
            popup->localScale = {1, 1, 1};
            const auto panel = popup->GetComponent<engine::RectTransform>()->GetWorldCorners();
            for (engine::Label* label : popup->GetComponentsInChildren<engine::Label>(true)) {
                const auto* rect = label->GetComponent<engine::RectTransform>();
                const auto box = rect->GetWorldCorners();
                const std::string where =
                    std::string(language) + " " + path + " " + label->gameObject()->name + ": " + label->text;
                // Corners: bottom left, top left, top right, bottom right. The
                // top is left out: the title ribbon sits on the rim by design.
                EXPECT_GE(box[0].x, panel[0].x + kRim) << where;
                EXPECT_GE(box[0].y, panel[0].y + kRim) << where;
                EXPECT_LE(box[2].x, panel[2].x - kRim) << where;
                if (rect->rect().height < 2 * label->fontSize) {
                    EXPECT_LE(label->lineCount(), 1) << where;
                }
            }
            engine::DestroyImmediate(popup);
        }
    }
}

}  // namespace
