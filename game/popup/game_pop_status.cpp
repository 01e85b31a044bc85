/*
 * Fills the popup shown when a level ends and carries out its buttons. Start reads the public
 * fields once, so they must be set before it runs; later changes to them do not reach the screen.
 * The three button actions all end in Transition, which loads the scene through a transition
 * object this component owns.
 */
#include "game/popup/game_pop_status.h"

#include <algorithm>
#include <vector>

#include "base/format.h"
#include "engine/core/game_object.h"
#include "engine/core/resources.h"
#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "game/common/screen_texts.h"
#include "game/shell/scene_transition_manager.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"

namespace PZMGame {

GamePopStatus::GamePopStatus() = default;
GamePopStatus::~GamePopStatus() = default;

void GamePopStatus::Awake() {
    sceneTransitionManager = std::make_unique<SceneTransitionManager>();
}

void GamePopStatus::Start() {
    if (engine::Label* label = scoreLabel.Get())
        label->text = screen_texts::CaptionAndNumber("resultScore", "00ABCE", "00E447", currentScore);
    if (!showStarAchievement) return;
    // Zero is a valid result and shows three missed stars. A count outside 0 to 3 leaves the
    // pictures as they are and plays no entrance.
    if (starObtained < 0 || starObtained > 3) return;
    for (int star = 1; star <= 3; ++star) {
        engine::GameObject* object = gameObject()->FindChild(base::Format("Content/Stars/Star {0}", star));
        auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
        if (image == nullptr) continue;
        // With starObtained 2, stars 1 and 2 get the earned picture and star 3 the missed one;
        // missed stars make the same entrance.
        image->sprite = engine::Resources::LoadSprite(star <= starObtained ? kStarEarned : kStarMissed);
        RevealStar(*object, star);
    }
}

// The stars land one by one once the popup has grown, and all are in place
// well before the interstitial that follows a level, 1.5 s after the popup
// opens, can cover it.
void GamePopStatus::RevealStar(engine::GameObject& star, int number) {
    // Scale zero hides the star until its turn. Star 3 waits 0.3 + 0.2 * 2 = 0.7 s, swells for
    // 0.16 s and settles for 0.1 s, so it rests at 0.96 s. The link ties the sequence to the star,
    // which may be destroyed with the popup before the entrance ends.
    star.localScale = {0, 0, 1};
    engine::TweenSequence::Create()
        .AppendInterval(kFirstStarDelay + kStarGap * static_cast<float>(number - 1))
        .Append(engine::Tween::Scale(&star, {1.25f, 1.25f, 1}, kStarSwellSeconds).SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::Scale(&star, {1, 1, 1}, kStarSettleSeconds).SetEase(engine::Ease::InOutQuad))
        .SetLink(&star);
}

void GamePopStatus::HideNextLevel() {
    engine::GameObject* next = gameObject()->FindChild("NextBtn");
    // A second call stops here, because the row has already been centred without the button.
    if (next == nullptr || !next->activeSelf()) return;
    next->SetActive(false);
    std::vector<engine::RectTransform*> row;
    for (size_t i = 0; i < gameObject()->childCount(); ++i) {
        engine::GameObject* child = gameObject()->GetChild(i);
        auto* rect = child->GetComponent<engine::RectTransform>();
        // The row is the direct children that are active buttons at exactly the height of
        // "NextBtn", which has just been switched off and so drops out itself.
        if (rect && child->activeSelf() && child->GetComponent<engine::Button>() &&
            rect->anchoredPosition().y == next->GetComponent<engine::RectTransform>()->anchoredPosition().y)
            row.push_back(rect);
    }
    if (row.empty()) return;
    float left = row.front()->anchoredPosition().x, right = left;
    for (const engine::RectTransform* rect : row) {
        left = std::min(left, rect->anchoredPosition().x);
        right = std::max(right, rect->anchoredPosition().x);
    }
    // Moves the midpoint of the outermost buttons to x = 0. Buttons at -200 and 0 give a shift of
    // 100 and end at -100 and 100, still 200 apart.
    const float shift = -(left + right) / 2;
    for (engine::RectTransform* rect : row)
        rect->SetAnchoredPosition({rect->anchoredPosition().x + shift, rect->anchoredPosition().y});
}

void GamePopStatus::Transition(const char* sceneName) {
    // Normally made in Awake; this covers a call that comes before it.
    if (!sceneTransitionManager) sceneTransitionManager = std::make_unique<SceneTransitionManager>();
    sceneTransitionManager->scene = sceneName;
    sceneTransitionManager->PerformTransition();
}

void GamePopStatus::RestartGame() {
    Transition("GameScene");
}

void GamePopStatus::NextLevel() {
    auto& prefs = PlayerPrefs();
    // Stored before the transition starts, so the new level number is in place when the scene
    // loads. No upper limit is checked here: after the last level, HideNextLevel takes the button
    // away.
    prefs.SetInt(PreferenceKeys::kCurrentGameLevel, prefs.GetInt(PreferenceKeys::kCurrentGameLevel) + 1);
    Transition("GameScene");
}

void GamePopStatus::ChooseLevel() {
    Transition("LevelScene");
}

}  // namespace PZMGame
