/*
 * Shows the stored game mode and audio switches, lets the sliders preview sound, and stores
 * nothing until SettingSave. Start fills the widgets first and subscribes to the sliders
 * afterwards. From then on a slider change runs UpdateAudioAciton, which touches only the icons
 * and the live volumes. UpdateSetting puts the stored volumes back, which undoes an unsaved
 * preview.
 */
#include "game/shell/game_setting.h"

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "game/common/screen_texts.h"
#include "game/shell/audio_volume.h"
#include "game/shell/btn_music.h"
#include "game/shell/sprite_switch.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"

namespace PZMGame {

namespace {

// Null when the holder is gone as well as when it lacks the component, so callers skip a missing
// widget with one test.
template <class T>
T* Widget(const engine::ObjectRef& holder) {
    engine::GameObject* o = holder.Get();
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

void Caption(const engine::Ref<engine::Label>& label, const char* key) {
    if (engine::Label* l = label.Get()) l->text = screen_texts::Text(key);
}

}  // namespace

void GameSetting::Start() {
    const int mode = PlayerPrefs().GetInt(PreferenceKeys::kGameModel);
    // Only a stored 1 means easy. Every other value shows as hard, and saving it unchanged writes
    // 2.
    if (auto* easy = Widget<engine::Toggle>(simpleModelObj)) easy->SetIsOn(mode == 1);
    if (auto* hard = Widget<engine::Toggle>(hardModelObj)) hard->SetIsOn(mode != 1);

    auto* music = Widget<engine::Slider>(bgAudioObj);
    auto* effects = Widget<engine::Slider>(actionAudioObj);
    if (music) music->SetValue(static_cast<float>(PlayerPrefs().GetInt(PreferenceKeys::kBgmOn)));
    if (effects) effects->SetValue(static_cast<float>(PlayerPrefs().GetInt(PreferenceKeys::kActionMusicOn)));
    // Called by hand because no listener is attached yet to bring the icons in line with the
    // values just set.
    ShowSliderStates();
    // Subscribed only now, so setting the stored values above previews nothing.
    engine::Ref<GameSetting> self(this);
    // Captures a Ref instead of a bare pointer, so a slider that outlives this component calls
    // nothing. The new value is ignored because both sliders are read again.
    auto preview = [self](float) {
        if (self) self->UpdateAudioAciton();
    };
    if (effects) effects->onValueChanged.AddListener(preview);
    if (music) music->onValueChanged.AddListener(preview);

    GameData::UpdatePZMVolume();
    Caption(settingsLabel, "settings");
    Caption(gameModeLabel, "gamemode");
    Caption(easyLabel, "easy");
    Caption(hardLabel, "hard");
    Caption(cancelLabel, "cancel");
    Caption(saveLabel, "Save");
}

void GameSetting::ShowSliderStates() {
    if (auto* music = Widget<engine::Slider>(bgAudioObj))
        if (SpriteSwitch* icon = musicIcon.Get()) icon->SwapSprite(music->value() > 0);
    if (auto* effects = Widget<engine::Slider>(actionAudioObj))
        if (SpriteSwitch* icon = soundIcon.Get()) icon->SwapSprite(effects->value() > 0);
}

void GameSetting::UpdateAudioAciton() {
    ShowSliderStates();
    // Cut to a whole number just as SettingSave does, so the previewed listener volume equals the
    // one that would be stored.
    if (auto* effects = Widget<engine::Slider>(actionAudioObj))
        engine::AudioListener::SetVolume(static_cast<float>(static_cast<int>(effects->value())));
    // The music source ignores the listener and needs its own volume; without a "PZMAudioManager"
    // in the scene this step is skipped.
    if (auto* music = Widget<engine::Slider>(bgAudioObj))
        if (engine::GameObject* player = engine::GameObject::Find("PZMAudioManager"))
            if (auto* source = player->GetComponent<engine::AudioSource>())
                source->SetVolume(music->value() > 0 ? GameData::BackgroundBgVolume() : 0.0f);
}

void GameSetting::SettingSave() {
    auto* easy = Widget<engine::Toggle>(simpleModelObj);
    // Only the easy toggle is read; when it is off or missing, 2 is stored.
    PlayerPrefs().SetInt(PreferenceKeys::kGameModel, easy != nullptr && easy->isOn() ? 1 : 2);
    if (auto* music = Widget<engine::Slider>(bgAudioObj))
        PlayerPrefs().SetInt(PreferenceKeys::kBgmOn, static_cast<int>(music->value()));
    if (auto* effects = Widget<engine::Slider>(actionAudioObj))
        PlayerPrefs().SetInt(PreferenceKeys::kActionMusicOn, static_cast<int>(effects->value()));
    // Must follow the writes above, so that the switch buttons outside this popup are refreshed
    // with the new values in place. A button absent from the current scene is passed over.
    for (const char* path : {kActionButtonPath, kMusicButtonPath})
        if (engine::GameObject* button = engine::GameObject::Find(path))
            if (auto* switchButton = button->GetComponent<BtnMusic>()) switchButton->UpdateBtnStatus();
}

void GameSetting::UpdateSetting() { GameData::UpdatePZMVolume(); }

}  // namespace PZMGame
