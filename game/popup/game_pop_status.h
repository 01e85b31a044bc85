#pragma once
// GamePopStatus: the content and actions of the win and lose popups — the
// score, the stars of a win, and restart / next level / level selection.
// The game scene fills the fields before the popup's first frame.

#include <memory>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Label;
}

namespace PZMGame {

class SceneTransitionManager;

class GamePopStatus : public engine::Component {
public:
    GamePopStatus();
    ~GamePopStatus() override;

    int currentScore = 0;
    int starObtained = 0;
    bool showStarAchievement = false;
    engine::Ref<engine::Label> scoreLabel;

    static constexpr const char* kStarEarned = "Images/Icons/Icons/Stars/Basic/VRBStar-(Soft)Yellow";
    static constexpr const char* kStarMissed = "Images/Icons/Icons/Stars/Basic/VRBStar-(Soft)Gray";
    // The stars' entrance: the first after the popup has grown, then one
    // every kStarGap, each swelling past its size and settling; the last is
    // in place after kStarsShownAfter seconds.
    static constexpr float kFirstStarDelay = 0.3f;
    static constexpr float kStarGap = 0.2f;
    static constexpr float kStarSwellSeconds = 0.16f;
    static constexpr float kStarSettleSeconds = 0.1f;
    static constexpr float kStarsShownAfter =
        kFirstStarDelay + 2 * kStarGap + kStarSwellSeconds + kStarSettleSeconds;

    void RestartGame();
    void NextLevel();
    void ChooseLevel();

    // After the last level there is no next one to offer: hides "NextBtn" and
    // centres the buttons left in its row, keeping their spacing.
    void HideNextLevel();

protected:
    void Awake() override;
    void Start() override;

private:
    static void RevealStar(engine::GameObject& star, int number);
    void Transition(const char* sceneName);
    // Its own transition object, attached to no scene object.
    std::unique_ptr<SceneTransitionManager> sceneTransitionManager;
};

}  // namespace PZMGame
