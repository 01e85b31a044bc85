#pragma once
// The weight of a removal on screen. The rule's timing stays as it is (a
// pair is judged when the second tile's pulse is over); these only draw:
// - the tile that completes a pair answers the tap at once with a swell,
//   back at rest well inside the pair's wait;
// - each removed tile pops: it swells and fades instead of vanishing;
// - the pair's score rises from between its tiles and fades.
// Every effect is linked to its own object and removes it when it is done.

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace PZMGame::removal_feel {

inline constexpr float kAnswerSeconds = 0.24f;  // swell and settle of the pairing tap
inline constexpr float kPopSeconds = 0.24f;     // a removed tile's swell and fade
inline constexpr float kScoreSeconds = 0.9f;    // the floating score's rise
inline constexpr const char* kScoreSprite = "Images/UI/Effects/Plus200";

// The pairing tap's answer on a tile view resting at restScale.
void AnswerPulse(engine::GameObject& view, float restScale);

// Swells and fades the view of a removed tile over kPopSeconds; the cell's
// removal destroys the view when that is over.
void PopAway(engine::GameObject& view);

// The pair's "+200" rising from `at` (world units), sized to the cell.
// Returns its object, which destroys itself when it is done.
engine::GameObject* FloatScore(engine::Vec3 at, float cellWidth);

}  // namespace PZMGame::removal_feel
