/*
 * Flips a stored audio switch and brings the picture and the volumes into line with it. The stored
 * value is the only state, so the button can be refreshed whenever something else changes the
 * switch.
 */
#include "game/shell/btn_music.h"

#include "engine/core/game_object.h"
#include "game/shell/audio_volume.h"
#include "game/shell/sprite_switch.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"

namespace PZMGame {

bool BtnMusic::BgMusicOn() { return PlayerPrefs().GetInt(PreferenceKeys::kBgmOn) == 1; }
bool BtnMusic::ActionOn() { return PlayerPrefs().GetInt(PreferenceKeys::kActionMusicOn) == 1; }

void BtnMusic::Start() {
    if (engine::GameObject* toggle = gameObject()->FindChild("toggleBtn"))
        m_spriteSwapper = toggle->GetComponent<SpriteSwitch>();
    // Must follow the lookup of the swapper, without which Show does nothing.
    UpdateBtnStatus();
}

void BtnMusic::Show(bool on) {
    if (SpriteSwitch* swapper = m_spriteSwapper.Get()) swapper->SwapSprite(on);
}

void BtnMusic::BgMusicToggle() {
    // Stored first, because both Show and UpdatePZMVolume work from the stored value. Anything
    // other than 1 counts as off and flips to 1.
    PlayerPrefs().SetInt(PreferenceKeys::kBgmOn, BgMusicOn() ? 0 : 1);
    Show(BgMusicOn());
    GameData::UpdatePZMVolume();
}

void BtnMusic::ActionToggle() {
    PlayerPrefs().SetInt(PreferenceKeys::kActionMusicOn, ActionOn() ? 0 : 1);
    Show(ActionOn());
    GameData::UpdatePZMVolume();
}

void BtnMusic::UpdateBtnStatus() { Show(isActionBtn ? ActionOn() : BgMusicOn()); }

}  // namespace PZMGame
