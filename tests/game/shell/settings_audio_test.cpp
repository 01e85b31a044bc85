/*
 * Checks that the stored sound switches, the volumes heard and the pictures on screen agree. Two
 * preferences, bgm_on and actionmusic_on, drive two separate volumes: that of the music player's
 * own source, and that of the audio listener for the effects. The tests change them through the
 * map's switch buttons, through the settings popup or directly in the preferences, then read all
 * sides back. HomeScene is loaded first because the music player comes from there and lives on
 * into LevelScene, where the switches and the settings button are. The last test covers the label
 * with the prop counts.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/shell/audio_manager.h"
#include "game/shell/coin_script.h"
#include "game/shell/game_setting.h"
#include "logic/game_data.h"
#include "tests/game/shell/scene_fixture.h"

namespace {

class SettingsAudioTest : public shelltest::SceneTest {
protected:
    // Gives -1 when there is no player, a value no volume has, so a missing player fails the
    // comparison and is not mistaken for silence.
    static float MusicVolume() {
        engine::GameObject* player = Find("PZMAudioManager");
        return player != nullptr ? player->GetComponent<engine::AudioSource>()->volume() : -1;
    }
    // Find returns a single object and so cannot show a duplicate; this walks over all objects and
    // leaves out those already being destroyed.
    static int MusicPlayers() {
        int count = 0;
        engine::ForEachObject([&](engine::GameObject& o) {
            if (o.name == "PZMAudioManager" && !o.isDestroying()) ++count;
        });
        return count;
    }
    // Compares pictures by sprite name. LevelScene must be loaded, since the path is followed
    // without a null check.
    static std::string SwitchPicture(const char* name) {
        engine::GameObject* picture = Find(std::string("Canvas/RightBottomAudioBtn/") + name + "/toggleBtn");
        return picture->GetComponent<engine::Image>()->sprite->name;
    }
    static int Pref(const char* key) { return PZMGame::PlayerPrefs().GetInt(key); }

    // Press runs one frame after the click, so the popup can be looked up at once. The result is
    // null if it did not open, and it belongs to that popup: fetch it again after each opening.
    PZMGame::GameSetting* OpenSettings() {
        Press(Find("Canvas/TopBar/SettingsBtn"));
        engine::GameObject* popup = Find("PopupCanvas/SettingsPopup");
        return popup != nullptr ? popup->GetComponent<PZMGame::GameSetting>() : nullptr;
    }
    static engine::Slider* SliderOf(const engine::ObjectRef& o) { return o->GetComponent<engine::Slider>(); }
    static engine::Toggle* ToggleOf(const engine::ObjectRef& o) { return o->GetComponent<engine::Toggle>(); }
};

TEST_F(SettingsAudioTest, AFreshInstallPlaysMusicAtTwoTenthsAndEffectsAtFull) {
    LoadScene("HomeScene");
    ASSERT_NE(PZMGame::AudioManager::Instance(), nullptr);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    auto* music = Find("PZMAudioManager")->GetComponent<engine::AudioSource>();
    // Keeps the two switches independent: turning effects off sets the listener to 0, and the
    // music must not go down with it.
    EXPECT_TRUE(music->ignoreListenerVolume);
    EXPECT_TRUE(music->isPlaying());
    LoadScene("LevelScene");
    EXPECT_EQ(SwitchPicture("AcctionAudio"), "Images/UI/Switches/SoundOn");
    EXPECT_EQ(SwitchPicture("BgmAudio"), "Images/UI/Switches/MusicOn");
}

TEST_F(SettingsAudioTest, TheSwitchButtonsFlipTheStoredSwitchesAndTheVolumes) {
    LoadScene("HomeScene");
    LoadScene("LevelScene");
    // The rows build on each other, since each press starts from the state the row above left.
    // After row two both are off; row three brings back only the music, at 0.2 and not at 1, while
    // the listener stays at 0.
    const struct {
        const char* button;
        const char* key;
        int stored;
        float listener;
        float music;
        const char* effectsPicture;
        const char* musicPicture;
    } steps[] = {
        {"AcctionAudio", "actionmusic_on", 0, 0.0f, 0.2f, "SoundOff", "MusicOn"},
        {"BgmAudio", "bgm_on", 0, 0.0f, 0.0f, "SoundOff", "MusicOff"},
        {"BgmAudio", "bgm_on", 1, 0.0f, 0.2f, "SoundOff", "MusicOn"},
        {"AcctionAudio", "actionmusic_on", 1, 1.0f, 0.2f, "SoundOn", "MusicOn"},
    };
    for (const auto& s : steps) {
        Press(Find(std::string("Canvas/RightBottomAudioBtn/") + s.button));
        EXPECT_EQ(Pref(s.key), s.stored) << s.button;
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), s.listener) << s.button;
        EXPECT_FLOAT_EQ(MusicVolume(), s.music) << s.button;
        EXPECT_EQ(SwitchPicture("AcctionAudio"), std::string("Images/UI/Switches/") + s.effectsPicture);
        EXPECT_EQ(SwitchPicture("BgmAudio"), std::string("Images/UI/Switches/") + s.musicPicture);
    }
}

TEST_F(SettingsAudioTest, ASecondMusicPlayerGoesAtOnceAndTheFirstKeepsPlaying) {
    LoadScene("HomeScene");
    // The pointers are kept to compare identity later: the same component must survive the
    // reloads, not an equal copy.
    PZMGame::AudioManager* first = PZMGame::AudioManager::Instance();
    engine::AudioSource* music = first->audioSource();
    LoadScene("LevelScene");
    Press(Find("Canvas/RightBottomAudioBtn/BgmAudio"));  // music off: volume 0
    // HomeScene brings a music player of its own each time, so this second load is what creates
    // the duplicate.
    LoadScene("HomeScene");
    LoadScene("LevelScene");
    EXPECT_EQ(PZMGame::AudioManager::Instance(), first);
    EXPECT_EQ(MusicPlayers(), 1);
    EXPECT_EQ(Find("PZMAudioManager")->GetComponent<engine::AudioSource>(), music);
    // Switched-off music is muted, not stopped: the source goes on playing at volume 0.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FLOAT_EQ(music->volume(), 0.0f);
}

TEST_F(SettingsAudioTest, PreviewStoresNothingCancelRestoresAndSaveStores) {
    // Stored before the scenes load. As the toggles below show, 2 selects the hard mode and 1 the
    // simple one.
    PZMGame::PlayerPrefs().SetInt("gameModel", 2);
    LoadScene("HomeScene");
    LoadScene("LevelScene");
    PZMGame::GameSetting* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(ToggleOf(settings->simpleModelObj)->isOn());
    EXPECT_TRUE(ToggleOf(settings->hardModelObj)->isOn());
    // The slider stands at 1 while the music sounds at 0.2, so its position is not the raw volume.
    EXPECT_FLOAT_EQ(SliderOf(settings->bgAudioObj)->value(), 1);
    EXPECT_EQ(settings->saveLabel->text, "Save");
    EXPECT_EQ(settings->settingsLabel->text, "Settings");

    // Preview: the volumes follow the sliders, the preferences do not.
    SliderOf(settings->bgAudioObj)->SetValue(0);
    SliderOf(settings->actionAudioObj)->SetValue(0);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(Pref("bgm_on"), 1);
    EXPECT_EQ(Pref("actionmusic_on"), 1);
    // Cancel puts back what the untouched preferences say: 1 and 1 give volumes of 0.2 and 1.0.
    Press(Find("PopupCanvas/SettingsPopup/CancelBtn"));
    EXPECT_FLOAT_EQ(MusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(Pref("gameModel"), 2);
    // Gives the closing popup 36 frames to go before the next OpenSettings looks up the same path.
    Run(0.6f);
    EXPECT_TRUE(OpenPopups().empty());

    settings = OpenSettings();
    ToggleOf(settings->simpleModelObj)->SetIsOn(true);
    // Turning one mode on turns the other off, without a call on the second toggle.
    EXPECT_FALSE(ToggleOf(settings->hardModelObj)->isOn());
    SliderOf(settings->bgAudioObj)->SetValue(0);
    // Save stores the mode and both switches, and the map's pictures follow at once. The effects
    // slider was not moved, so its switch stays 1.
    Press(Find("PopupCanvas/SettingsPopup/SaveBtn"));
    EXPECT_EQ(Pref("gameModel"), 1);
    EXPECT_EQ(Pref("bgm_on"), 0);
    EXPECT_EQ(Pref("actionmusic_on"), 1);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    EXPECT_EQ(SwitchPicture("BgmAudio"), "Images/UI/Switches/MusicOff");
    EXPECT_EQ(SwitchPicture("AcctionAudio"), "Images/UI/Switches/SoundOn");
}

TEST_F(SettingsAudioTest, TheRowIconsShowTheSwitchesAndEscapeUndoesAnUnsavedPreview) {
    // Music starts switched off here, so an undone preview must end in silence, not at the default
    // 0.2.
    PZMGame::PlayerPrefs().SetInt("bgm_on", 0);
    LoadScene("HomeScene");
    LoadScene("LevelScene");
    const auto icon = [](const char* name) {
        return Find(std::string("PopupCanvas/SettingsPopup/") + name)->GetComponent<engine::Image>()->sprite->name;
    };
    PZMGame::GameSetting* settings = OpenSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(icon("MusicIcon"), "Images/UI/Switches/MusicOff");
    EXPECT_EQ(icon("SoundIcon"), "Images/UI/Switches/SoundOn");
    SliderOf(settings->bgAudioObj)->SetValue(1);  // the icons follow the preview
    SliderOf(settings->actionAudioObj)->SetValue(0);
    EXPECT_EQ(icon("MusicIcon"), "Images/UI/Switches/MusicOn");
    EXPECT_EQ(icon("SoundIcon"), "Images/UI/Switches/SoundOff");
    EXPECT_FLOAT_EQ(MusicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);

    // The back key is a cancel: the stored switches sound again.
    engine::Input::InjectKeyDown(engine::Key::Escape);
    // The frame has to run between key down and key up, so that the scene sees the key pressed.
    app_->Step(1);
    engine::Input::InjectKeyUp(engine::Key::Escape);
    Run(0.6f);
    EXPECT_TRUE(OpenPopups().empty());
    // The two volumes swap back: the preview had music at 0.2 and effects at 0, the stored
    // switches say 0 and 1.
    EXPECT_FLOAT_EQ(MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(Pref("bgm_on"), 0);
    EXPECT_EQ(Pref("actionmusic_on"), 1);
}

TEST_F(SettingsAudioTest, TheSwitchPicturesCatchUpWhenAPopupOfTheMapGoes) {
    LoadScene("HomeScene");
    LoadScene("LevelScene");
    Press(LevelButton(1)->FindChild("Button"));
    // A direct write tells no one, so the picture stays out of date until the popup closes and the
    // map refreshes its switches.
    PZMGame::PlayerPrefs().SetInt("bgm_on", 0);  // changed behind the scene's back
    EXPECT_EQ(SwitchPicture("BgmAudio"), "Images/UI/Switches/MusicOn");
    Press(Find("PopupCanvas/PlayPopup/CloseBtn"));
    Run(0.6f);
    EXPECT_EQ(SwitchPicture("BgmAudio"), "Images/UI/Switches/MusicOff");
    EXPECT_EQ(SwitchPicture("AcctionAudio"), "Images/UI/Switches/SoundOn");
}

TEST_F(SettingsAudioTest, ThePropLabelShowsTheThreeCountsInGreenBold) {
    SetDeviceLanguage("zh_cn");
    EXPECT_EQ(PZMGame::CoinScript::CoinText(2, 2, 1),
              "<#4943ad>刷新地图:</color><b><#49b544>2</color></b> 自动消除:</color><b><#49b544>2</color></b>,"
              "炸弹消除</color><b><#49b544>1</color></b>");
    PZMGame::PlayerPrefs().SetInt("refreshMap", 0);
    // The key has three n's in a row, and the label finds the 7 under exactly that spelling.
    PZMGame::PlayerPrefs().SetInt("autoConnnect", 7);
    PZMGame::PlayerPrefs().SetInt("useBomb", 12);
    LoadScene("HomeScene");
    engine::GameObject* label = Find("Canvas/CoinPill/CoinLabel");
    ASSERT_NE(label, nullptr);
    // The arguments go refresh, auto-connect, bomb. Three different counts make a swapped pair
    // show up.
    EXPECT_EQ(label->GetComponent<engine::Label>()->text, PZMGame::CoinScript::CoinText(0, 7, 12));
    PZMGame::GameData::UpdateRefreshMapNum(1);  // a prop paid while the label is on screen
    // One frame is enough for the label to pick up the change from 0 to 1; the scene is not
    // reloaded.
    app_->Step(1);
    EXPECT_EQ(label->GetComponent<engine::Label>()->text, PZMGame::CoinScript::CoinText(1, 7, 12));
}

}  // namespace
