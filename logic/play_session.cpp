/*
 * Turns tile counts, times and stored props into the plain numbers a play session runs on.
 */
#include "logic/play_session.h"

namespace PZMGame::play_rules {

float TimeForTiles(int tiles) {
    return static_cast<float>(tiles) * 2.0f * 1.1f;
}

int StarsForFill(float fill) {
    // Both limits are inclusive: 20 tiles allow 44 s, so clearing them in 30 s leaves about 0.32
    // and earns two stars.
    if (fill >= 0.4f) return 3;
    if (fill >= 0.25f) return 2;
    return 1;
}

float TimeLeftShare(float targetPlayTime, float playTime) {
    const float share = (targetPlayTime - playTime) / targetPlayTime;
    // Must precede the clamp, which would let NaN through.
    if (std::isnan(share)) return 1;
    return std::clamp(share, 0.0f, 1.0f);
}

int PropCount(GamePropStatus prop) {
    switch (prop) {
        case GamePropStatus::GamePropRefreshMap:
            return GameData::RefreshMapNum();
        case GamePropStatus::GamePropAutoConnect:
            return GameData::AutoConnectNum();
        case GamePropStatus::GamePropBomb:
            return GameData::UseBombNum();
        case GamePropStatus::GamePropNone:
            break;
    }
    return 0;
}

}  // namespace PZMGame::play_rules
