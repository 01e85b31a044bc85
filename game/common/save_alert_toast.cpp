#include "game/common/save_alert_toast.h"

#include "base/save_trouble.h"
#include "game/common/pzm_data.h"
#include "game/common/ss_tools.h"

namespace PZMGame {

void InstallSaveAlertToast() {
    base::SetSaveAlertListener([] {
        SSTools::ShowMessage(PZMData::localStringByKey("progressNotSaved"), SSTools::Position::bottom,
                             SSTools::Time::oneSecond);
    });
}

}  // namespace PZMGame
