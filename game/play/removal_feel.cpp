/*
 * Plays the short motions that accompany a pair's removal: a swell on the answering tile, a pop
 * with a fade, and a rising score picture. Each function starts a tween sequence linked to the
 * object it moves and returns without waiting for it. The first two work on a view the caller
 * supplies and do not destroy it, while FloatScore creates its own object and schedules its end.
 */
#include "game/play/removal_feel.h"

#include <memory>
#include <vector>

#include "engine/core/objects.h"
#include "engine/core/resources.h"
#include "engine/core/tween.h"
#include "engine/render/sprite_renderer.h"
#include "game/play/live_block_info.h"

namespace PZMGame::removal_feel {

namespace {

constexpr int kScoreSortingOrder = 7;  // over the line (5) and the bursts (6)
constexpr float kAnswerSwellSeconds = 0.08f;  // the pairing tap's swell, quick; the rest settles

// Every renderer of a view with the alpha it had, so a fade keeps the
// tile's own translucency.
struct Fade {
    // Runs parallel to alphas: entry i of both belongs to the same renderer. The handles let Apply
    // skip renderers that have gone.
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
    std::vector<float> alphas;

    explicit Fade(engine::GameObject& view) {
        for (engine::SpriteRenderer* renderer : view.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            renderers.emplace_back(renderer);
            alphas.push_back(renderer->color.a);
        }
    }
    // Scales the recorded alpha, not the current one, so repeated calls do not compound: a tile at
    // 0.75 has 0.375 at share 0.5.
    void Apply(float share) const {
        for (size_t i = 0; i < renderers.size(); ++i)
            if (engine::SpriteRenderer* renderer = renderers[i].Get()) renderer->color.a = alphas[i] * share;
    }
};

}  // namespace

// The settling takes what the swell leaves of kAnswerSeconds, so that total has to stay above the
// swell's 0.08 s. A rest scale of 0.5 swells to 0.59.
void AnswerPulse(engine::GameObject& view, float restScale) {
    const float z = view.localScale.z;
    engine::TweenSequence::Create()
        .Append(engine::Tween::Scale(&view, {restScale * 1.18f, restScale * 1.18f, z}, kAnswerSwellSeconds)
                    .SetEase(engine::Ease::OutQuad))
        .Append(engine::Tween::Scale(&view, {restScale, restScale, z}, kAnswerSeconds - kAnswerSwellSeconds)
                    .SetEase(engine::Ease::OutBack))
        .SetLink(&view)
        .OnComplete([target = engine::ObjectRef(&view)] {
            // The layout may have changed during the pulse, so the view's own rest scale has the
            // last word over restScale.
            if (engine::GameObject* live = target.Get()) ReturnToRestScale(*live);
        });
}

void PopAway(engine::GameObject& view) {
    const engine::Vec3 rest = view.localScale;
    // Shared with the tween's callback, which still needs the recorded alphas after this function
    // has returned.
    auto fade = std::make_shared<Fade>(view);
    engine::TweenSequence::Create()
        .Append(engine::Tween::Scale(&view, {rest.x * 1.3f, rest.y * 1.3f, rest.z}, kPopSeconds)
                    .SetEase(engine::Ease::OutQuad))
        .Join(engine::Tween::Float(1, 0, kPopSeconds, [fade](float share) { fade->Apply(share); })
                  .SetEase(engine::Ease::InQuad))
        .SetLink(&view);
}

engine::GameObject* FloatScore(engine::Vec3 at, float cellWidth) {
    engine::GameObject* score = engine::CreateObject("PairScore");
    auto* renderer = score->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = engine::Resources::LoadSprite(kScoreSprite);
    renderer->sortingOrder = kScoreSortingOrder;
    // A picture at 100 pixels a unit: about a cell and a quarter wide,
    // whatever the board's size, but never tiny on the largest boards.
    const float pictureWidth = renderer->sprite ? renderer->sprite->textureRect.width / 100.0f : 2.56f;
    // With a 256 pixel picture, a cell 1.0 wide gives 1.25 / 2.56, about 0.49; a cell 0.5 wide
    // would give 0.625, so the 0.9 minimum applies and the scale is about 0.35.
    const float scale = std::max(cellWidth * 1.25f, 0.9f) / pictureWidth;
    score->SetPosition({at.x, at.y, 0});
    score->localScale = {scale * 0.6f, scale * 0.6f, 1};
    // The rise is 0.9 of the cell width, with cells under 0.6 counted as 0.6: at least 0.54 units.
    const engine::Vec3 top{at.x, at.y + std::max(cellWidth, 0.6f) * 0.9f, 0};
    engine::Ref<engine::SpriteRenderer> drawn(renderer);
    // The fade starts at 45% of kScoreSeconds and lasts the other 55%, so it ends together with
    // the rise.
    engine::TweenSequence::Create()
        .Append(engine::Tween::Scale(score, {scale, scale, 1}, 0.14f).SetEase(engine::Ease::OutBack))
        .Join(engine::Tween::Move(score, top, kScoreSeconds).SetEase(engine::Ease::OutCubic))
        .Insert(kScoreSeconds * 0.45f, engine::Tween::Float(1, 0, kScoreSeconds * 0.55f, [drawn](float alpha) {
                    if (engine::SpriteRenderer* r = drawn.Get()) r->color.a = alpha;
                }))
        .SetLink(score);
    // Due just as the rise and fade end, so the returned object is short-lived and callers should
    // keep it by handle.
    engine::Destroy(score, kScoreSeconds);
    return score;
}

}  // namespace PZMGame::removal_feel
