/*
 * Ties save alerts to the bottom toast; the text is looked up at each alert, not at installation.
 */
#include "game/common/save_alert_toast.h"

#include "base/save_trouble.h"
#include "game/common/screen_texts.h"
#include "game/common/ss_tools.h"

namespace PZMGame {

void InstallSaveAlertToast() {
    base::SetSaveAlertListener([] {
        SSTools::ShowBottomToast(screen_texts::Text("toastProgressNotSaved"));
    });
}

}  // namespace PZMGame
