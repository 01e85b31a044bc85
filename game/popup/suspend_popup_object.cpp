/*
 * Writes the pause count and the captions once, when the popup starts, and raises the stored count
 * for the next pause.
 */
#include "game/popup/suspend_popup_object.h"

#include "base/format.h"
#include "engine/ui/label.h"
#include "game/common/screen_texts.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"

namespace PZMGame {

void SuspendPopupObject::Start() {
    auto& prefs = PlayerPrefs();
    const int count = prefs.GetInt(PreferenceKeys::kGameSuspendNum);
    const std::string text = base::Format("{0}", count);
    if (engine::Label* label = suspendBgNumLabel.Get()) label->text = text;
    if (engine::Label* label = suspendNumLabel.Get()) label->text = text;
    // The labels show the value from before this step: a stored 1 is shown as 1 and leaves 2 for
    // the next pause.
    prefs.SetInt(PreferenceKeys::kGameSuspendNum, count + 1);
    if (engine::Label* label = titleLabel.Get()) label->text = screen_texts::Text("pause");
    if (engine::Label* label = continueLabel.Get()) label->text = screen_texts::Text("continue");
}

}  // namespace PZMGame
