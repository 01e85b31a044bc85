// The prop buttons' cues: a button swells and settles in a steady beat to
// say that it is the thing to press next.
#include <cmath>

#include "engine/core/math.h"
#include "engine/core/time.h"
#include "game/play/game_scene_manager.h"

namespace PZMGame {

namespace {

constexpr float kStuckPulsePeriod = 1.2f;  // seconds per breath
constexpr float kStuckPulseDepth = 0.07f;  // share of the button's size
constexpr float kBombPulsePeriod = 0.6f;   // seconds per beat: livelier than the stuck board's cue
constexpr float kBombPulseDepth = 0.12f;   // share of the button's size

// A button's scale `elapsed` seconds into its beat: at rest at the start of
// each period, fullest halfway.
void Beat(engine::GameObject& button, float elapsed, float period, float depth) {
    const float phase = elapsed / period;
    const float scale = 1 + depth * 0.5f * (1 - std::cos(phase * 2 * engine::mathf::kPi));
    button.localScale = {scale, scale, 1};
}

}  // namespace

void GameSceneManager::BoardChanged() {
    boardDirty_ = true;
    if (stuck_) {
        stuck_ = false;
        if (engine::GameObject* button = refreshBtnObject.Get()) button->localScale = {1, 1, 1};
    }
}

// Whether a pair can be joined is asked once per change of the board, not
// per frame; while none can, the reshuffle button breathes.
void GameSceneManager::UpdateStuckCue() {
    if (!boardDrawn_) return;
    if (boardDirty_) {
        boardDirty_ = false;
        stuck_ = HasNoJoinablePair();
        stuckSince_ = engine::Time::time();
    }
    engine::GameObject* button = refreshBtnObject.Get();
    if (!stuck_ || button == nullptr) return;
    Beat(*button, engine::Time::time() - stuckSince_, kStuckPulsePeriod, kStuckPulseDepth);
}

// An armed bomb changes nothing on the board until a tile is tapped, so its
// button beats quickly to say that the next tap drops it.
void GameSceneManager::UpdateBombCue() {
    engine::GameObject* button = useBombBtnObject.Get();
    if (button == nullptr) return;
    if (gamePropStatus != GamePropStatus::GamePropBomb) {
        button->localScale = {1, 1, 1};
        return;
    }
    Beat(*button, engine::Time::time() - bombArmedSince_, kBombPulsePeriod, kBombPulseDepth);
}

}  // namespace PZMGame
