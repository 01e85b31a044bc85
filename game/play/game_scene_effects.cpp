// The connection line, the explosion bursts and the shake of the board.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "base/format.h"
#include "base/log.h"
#include "engine/core/objects.h"
#include "engine/core/time.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "game/play/explosion_burst.h"
#include "game/play/game_scene_manager.h"
#include "logic/board_layout.h"

namespace PZMGame {

namespace {

// The widths are fixed in world units, so the line does not scale with the cells as the bursts do;
// with the factor below, the glow is 0.1 * 2.6 = 0.26 units wide.
constexpr float kLineWidth = 0.1f;        // world units
constexpr float kGlowWidth = 2.6f;        // the glow's width over the line's
constexpr float kGlowAlpha = 0.35f;
// Taken out of the line's 0.6 s hold, not added to it: 0.35 s at full strength, then 0.25 s of
// fading. It must stay below 0.6, or the wait before the fade turns negative.
constexpr float kLineFadeSeconds = 0.25f;
constexpr float kBurstCells = 1.9f;        // a burst spans this many cells

// A line through the vertices with round corners and caps, in one colour.
engine::LineRenderer* AddRoundLine(engine::GameObject& object, const std::vector<engine::Vec3>& vertices,
                                   float width, engine::Color color,
                                   const std::shared_ptr<engine::Material>& material, int sortingOrder) {
    auto* line = object.AddComponent<engine::LineRenderer>();
    line->widthMultiplier = width;
    line->startColor = line->endColor = color;
    line->SetPositions(vertices);
    line->numCornerVertices = 5;
    line->numCapVertices = 5;
    line->material = material;
    line->sortingOrder = sortingOrder;
    return line;
}

// The line's renderer and its glow's.
std::vector<engine::LineRenderer*> LineAndGlow(engine::LineRenderer& line) {
    // The line comes first, then its glow, which is found by the child name that drawAnimationLine
    // gives it; rename one and the other must follow. Without that child only the line itself is
    // animated.
    std::vector<engine::LineRenderer*> drawn{&line};
    if (engine::GameObject* glow = line.gameObject()->FindChild("lineGlow"))
        if (auto* renderer = glow->GetComponent<engine::LineRenderer>()) drawn.push_back(renderer);
    return drawn;
}

}  // namespace

// Turns the path's grid points into world positions, one vertex per point and in the same order. A
// point on the board maps to the middle of its cell.
std::vector<engine::Vec3> GameSceneManager::LineVertices(const PointPath& lineList) const {
    const int cols = mapInfo.colCount();
    const int rows = mapInfo.rowCount();
    const float begY = BoardTop(layoutView_, mapInfo, marginTop, marginBottom);
    std::vector<engine::Vec3> vertices;
    vertices.reserve(lineList.size());
    for (const GridPoint& point : lineList) {
        const Rect rect = BlockRectByRowCol(layoutView_, point, mapInfo, begY);
        float fx = 0.5f;
        float fy = 0.5f;
        // A path may run outside the board. There the vertex is pulled towards the board instead
        // of sitting mid-cell: column -1 gives fx 0.8, the right part of that outer cell, and a
        // row above the board gives fy 0.2, its lower part.
        if (point.x < 0) {
            fx = 0.8f;
        } else if (point.x >= cols) {
            fx = 0.2f;
        } else if (point.y < 0) {
            fy = 0.2f;
        } else if (point.y >= rows) {
            fy = 0.8f;
        }
        vertices.push_back({rect.x + fx * rect.width, rect.y + fy * rect.height, 0});
    }
    return vertices;
}

// Builds the line and its glow from the same vertices and material, then leaves both to
// LineAnimation, which moves, fades and destroys them. An empty path draws nothing.
void GameSceneManager::drawAnimationLine(const PointPath& lineList) {
    std::vector<engine::Vec3> vertices = LineVertices(lineList);
    if (vertices.empty()) return;
    const engine::Color pink = ToColor("FD7290");
    const std::shared_ptr<engine::Material> material = engine::Material::Create("Sprites/Default");
    engine::GameObject* lineObject = engine::CreateObject("lineAnimation");
    // Over the tiles and their bubbles.
    engine::LineRenderer* line = AddRoundLine(*lineObject, vertices, kLineWidth, pink, material, 5);
    // A soft, wider glow of the same pink under the line gives it body.
    engine::GameObject* glowObject = engine::CreateObject("lineGlow");
    // As a child of the line the glow can be reached by LineAndGlow, so the coroutine needs to
    // carry only the line.
    glowObject->SetParent(lineObject, false);
    AddRoundLine(*glowObject, vertices, kLineWidth * kGlowWidth, {pink.r, pink.g, pink.b, kGlowAlpha}, material,
                 4);
    // Keeps EffectsRunning true until LineAnimation destroys the object at its end.
    effects_.emplace_back(lineObject);
    StartCoroutine(LineAnimation(std::move(vertices), engine::Ref<engine::LineRenderer>(line),
                                 engine::ObjectRef(lineObject)));
}

// Runs the line's tip along the path, bursts at the last point, holds, fades and destroys the
// object. The parameters are taken by value because the coroutine goes on after drawAnimationLine
// has returned. The list must not be empty: the code divides by its size and reads its last
// element.
engine::Coroutine GameSceneManager::LineAnimation(std::vector<engine::Vec3> pointVectorList,
                                                  engine::Ref<engine::LineRenderer> lineRenderer,
                                                  engine::ObjectRef lineObject) {
    const size_t n = pointVectorList.size();
    // Four points give 0.04 s in all and 0.01 s per segment; two points are raised to 0.03 s, and
    // five or more stay at 0.05 s.
    const float duration = std::clamp(static_cast<float>(n) * 0.01f, 0.03f, 0.05f);
    const float segmentTime = duration / static_cast<float>(n);
    base::DebugLog(base::Format("line animation:{0} animationDuration:{1}", segmentTime, duration));
    for (size_t i = 0; i + 1 < n; ++i) {
        const float start = engine::Time::time();
        engine::Vec3 pos = pointVectorList[i];
        const engine::Vec3 from = pointVectorList[i];
        const engine::Vec3 to = pointVectorList[i + 1];
        // Each pass ends by waiting for a frame, so a segment between distinct points takes at
        // least one frame however short segmentTime is. Two equal neighbours break out at once
        // without a wait.
        while (true) {
            const engine::Vec3 gap = pos - to;
            // The distance is squared, so the tip counts as arrived within 0.00001 units. from +
            // (to - from) * 1 need not equal `to` exactly in floats, and an exact comparison might
            // never end the loop.
            if (gap.x * gap.x + gap.y * gap.y + gap.z * gap.z < 1e-10f) break;
            const float k = std::clamp((engine::Time::time() - start) / segmentTime, 0.0f, 1.0f);
            pos = from + (to - from) * k;
            // Looked up again on each pass, since the line may have been destroyed during the
            // wait; the coroutine then ends without the burst.
            engine::LineRenderer* line = lineRenderer.Get();
            if (line == nullptr) co_return;
            for (engine::LineRenderer* drawn : LineAndGlow(*line))
                for (size_t j = i + 1; j < n; ++j) drawn->SetPosition(static_cast<int>(j), pos);
            co_await engine::NextFrame();
        }
    }
    co_await engine::WaitSeconds{duration};
    // The burst at the path's end waits for the line to get there, while ShowPairRemoved sets off
    // the first tile's burst at once.
    ExplosionAt(pointVectorList.back());
    // The line holds, then fades out in the last part of its 0.6 s instead of
    // vanishing.
    co_await engine::WaitSeconds{0.6f - kLineFadeSeconds};
    const float fadeStart = engine::Time::time();
    // The pass in which share reaches 0 still writes that alpha, then leaves the loop without
    // another wait. After 0.1 s share is 0.6, so the line has alpha 0.6 and the glow 0.35 * 0.6 =
    // 0.21.
    for (float share = 1; share > 0;) {
        engine::LineRenderer* line = lineRenderer.Get();
        if (line == nullptr) co_return;
        share = 1 - std::clamp((engine::Time::time() - fadeStart) / kLineFadeSeconds, 0.0f, 1.0f);
        for (engine::LineRenderer* drawn : LineAndGlow(*line)) {
            const float full = drawn == line ? 1.0f : kGlowAlpha;
            drawn->startColor.a = drawn->endColor.a = full * share;
        }
        if (share > 0) co_await engine::NextFrame();
    }
    engine::Destroy(lineObject.Get());
}

// Reads RRGGBB or RRGGBBAA in hex, with or without a leading '#'. Six digits get an opaque alpha:
// "FD7290" becomes FD7290FF, that is 253, 114, 144 and 255, each divided by 255. Text that does
// not start with a hex number yields 0 in all four channels.
engine::Color GameSceneManager::ToColor(std::string color) {
    if (!color.empty() && color[0] == '#') color.erase(0, 1);
    if (color.size() == 6) color += "FF";
    const std::uint32_t value = static_cast<std::uint32_t>(std::strtoul(color.c_str(), nullptr, 16));
    return {static_cast<float>((value >> 24) & 0xff) / 255.0f,
            static_cast<float>((value >> 16) & 0xff) / 255.0f,
            static_cast<float>((value >> 8) & 0xff) / 255.0f, static_cast<float>(value & 0xff) / 255.0f};
}

// Puts a burst on the board's plane by dropping the given z, so callers can pass a tile view's
// position as it is. If no object can be created, nothing is shown.
void GameSceneManager::ExplosionAt(engine::Vec3 position) {
    engine::GameObject* burst = engine::Instantiate(explosionObject, engine::Vec3{position.x, position.y, 0});
    if (burst == nullptr) return;
    burst->localRotation = 0;
    burst->localScale = {0.2f, 0.2f, 1};
    // Sized from the current cell width, so bursts keep their proportion to the tiles on dense and
    // sparse boards alike; an object without this component keeps the 0.2 scale set above.
    if (auto* frames = burst->GetComponent<ExplosionBurst>()) frames->FitDiameter(CellWidth() * kBurstCells);
    effects_.emplace_back(burst);
    engine::Destroy(burst, 0.5f);
}

float GameSceneManager::CellWidth() const {
    // The column count is raised to at least 1, so an empty mapInfo never passes a zero on.
    return BlockWidth(layoutView_, std::max(1, mapInfo.colCount()));
}

// Not a pure query: it first drops the effects that are gone or being destroyed, then tells
// whether any remain. Lines, bursts and popping tiles all register in this list.
bool GameSceneManager::EffectsRunning() {
    std::erase_if(effects_, [](const engine::ObjectRef& effect) { return !effect || effect->isDestroying(); });
    return !effects_.empty();
}

// Shakes every live tile on the board, not just the mismatched pair: two swings up and to the
// left, each ending on the cell. The whole takes 4 * 0.05 + 3 * 0.01 = 0.23 s.
void GameSceneManager::PlayShakeAnimation() {
    for (auto& row : m_blockInfoList)
        for (auto& cell : row) {
            if (!cell.isLiveTile()) continue;
            engine::GameObject* view = cell.tileView();
            if (view == nullptr) continue;
            // The cell's centre, not the current position: a shake that starts
            // while another runs must not leave the tile off its cell.
            const engine::Vec3 centre = cell.cellCentre();
            // Only x and y come from the cell; the view keeps its own z, so the shake does not
            // change its depth.
            const engine::Vec3 rest{centre.x, centre.y, view->position().z};
            const engine::Vec3 away{rest.x - 0.1f, rest.y + 0.1f, rest.z};
            engine::TweenSequence::Create()
                .Append(engine::Tween::Move(view, away, 0.05f))
                .AppendInterval(0.01f)
                .Append(engine::Tween::Move(view, rest, 0.05f))
                .AppendInterval(0.01f)
                .Append(engine::Tween::Move(view, away, 0.05f))
                .AppendInterval(0.01f)
                .Append(engine::Tween::Move(view, rest, 0.05f))
                .SetLink(view);
        }
}

}  // namespace PZMGame
