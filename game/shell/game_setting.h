#pragma once
// GameSetting: the settings popup. Moving a switch's slider previews the
// volume at once and stores nothing; "Save" stores the switches and the game
// mode, "cancel" puts the stored volumes back. The sliders take the whole
// values 0 and 1.
//
// The game mode (1 easy, 2 hard) is stored and shown only; play does not
// depend on it.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Label;
}

namespace PZMGame {

class SpriteSwitch;

class GameSetting : public engine::Component {
public:
    engine::ObjectRef simpleModelObj;  // toggle: easy
    engine::ObjectRef hardModelObj;    // toggle: hard
    engine::ObjectRef actionAudioObj;  // slider: sound effects 0 / 1
    engine::ObjectRef bgAudioObj;      // slider: music 0 / 1
    engine::Ref<engine::Label> settingsLabel, gameModeLabel, easyLabel, hardLabel, cancelLabel, saveLabel;
    // The row icons: they show what their slider shows, stored or previewed.
    engine::Ref<SpriteSwitch> musicIcon, soundIcon;

    // The scene's switch buttons that show the saved state after a save.
    static constexpr const char* kActionButtonPath = "Canvas/RightBottomAudioBtn/AcctionAudio";
    static constexpr const char* kMusicButtonPath = "Canvas/RightBottomAudioBtn/BgmAudio";

    void SettingSave();
    void UpdateAudioAciton();
    void UpdateSetting();

protected:
    void Start() override;

private:
    void ShowSliderStates();
};

}  // namespace PZMGame
