#pragma once
// BtnMusic: an audio switch button (music, or sound effects when
// isActionBtn). A tap flips the stored switch, shows its new picture and
// applies the volumes.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace PZMGame {

class SpriteSwitch;

class BtnMusic : public engine::Component {
public:
    bool isActionBtn = false;

    static bool BgMusicOn();
    static bool ActionOn();
    void BgMusicToggle();
    void ActionToggle();
    // Taps go here: the switch this button stands for.
    void Toggle() { isActionBtn ? ActionToggle() : BgMusicToggle(); }
    void UpdateBtnStatus();

protected:
    void Start() override;

private:
    void Show(bool on);
    engine::Ref<SpriteSwitch> m_spriteSwapper;  // on the child "toggleBtn"
};

}  // namespace PZMGame
