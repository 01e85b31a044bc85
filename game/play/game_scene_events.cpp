// How the game scene shows what its play session reports: sounds, the
// selection, the removal of a pair or a bombed tile, the props' effects and
// the end of the level.
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/play/game_scene_manager.h"
#include "game/play/removal_feel.h"
#include "game/play/shell_services.h"

namespace PZMGame {

namespace {

// The sound of a prop that acts (the bomb's: of arming it).
const char* PropSound(GamePropStatus prop) {
    switch (prop) {
        case GamePropStatus::GamePropRefreshMap:
            return "pzmRefresh";
        case GamePropStatus::GamePropAutoConnect:
            return "pzmDeleteicon";
        default:
            return "pzmSelectbomb";
    }
}

}  // namespace

void GameSceneManager::Show(const PlayEvents& events) {
    for (const PlayEvent& event : events) Show(event);
}

void GameSceneManager::Show(const PlayEvent& event) {
    using Kind = PlayEvent::Kind;
    LiveBlockInfo* cell = cellAt(event.cell);
    switch (event.kind) {
        case Kind::Selected:
            play::PlaySound("pzmChoose", gameObject());
            if (cell == nullptr) break;
            // The tap that completes a pair answers at once with a swell;
            // the pair is still judged when its wait is over.
            if (const auto pending = session_.preSelected(); pending && *pending != event.cell) {
                cell->ShowSelection(false);
                if (engine::GameObject* view = cell->tileView()) removal_feel::AnswerPulse(*view, cell->TileScale());
            } else {
                cell->ShowSelection(true);
            }
            break;
        case Kind::Cancelled:
            play::PlaySound("pzmCancelBlock", gameObject());
            if (cell) cell->ShowSelection(true);
            break;
        case Kind::Deselected:
            if (cell) cell->ShowSelection(false);
            break;
        case Kind::Mismatch:
            if (event.sameAnimal) play::PlaySound("error", gameObject());
            if (LiveBlockInfo* previous = cellAt(event.other)) previous->ShowSelection(false);
            if (event.sameAnimal) PlayShakeAnimation();
            break;
        case Kind::PairRemoved:
            if (event.byPlayer) play::PlaySound("pzmDeleteicon", gameObject());
            ShowPairRemoved(event);
            break;
        case Kind::BombDropped:
            play::PlaySound("pzmUsingbomb", gameObject());
            break;
        case Kind::TileBombed:
            ShowBombedTile(event.cell);
            break;
        case Kind::PropMissing:
            play::PlaySound("pzmWarning", gameObject());
            ShowExchangeView(event.prop);
            break;
        case Kind::PropUsed:
            play::PlaySound(PropSound(event.prop), gameObject());
            break;
        case Kind::BombArmed:
            bombArmedSince_ = engine::Time::time();
            break;
        case Kind::Reshuffled:
            FillBlockToScene(true);
            BoardChanged();
            UpdateGameUI();
            break;
        case Kind::Won:
            GameWin();
            break;
        case Kind::Lost:
            GameLose();
            break;
    }
}

// The line starts from the first tile and its burst sits where that tile
// was; both tiles pop, and the pair's score rises from between them.
void GameSceneManager::ShowPairRemoved(const PlayEvent& event) {
    LiveBlockInfo* first = cellAt(event.cell);
    LiveBlockInfo* second = cellAt(event.other);
    if (first == nullptr || second == nullptr) return;
    engine::GameObject* firstView = first->tileView();
    const engine::Vec3 burst = firstView ? firstView->position() : first->cellCentre();
    const engine::Vec3 between = (first->cellCentre() + second->cellCentre()) * 0.5f;
    for (LiveBlockInfo* tile : {first, second}) PopTile(*tile);
    drawAnimationLine(event.path);
    if (firstView != nullptr) ExplosionAt(burst);
    removal_feel::FloatScore(between, CellWidth());
    BoardChanged();
    UpdateGameUI();
}

void GameSceneManager::ShowBombedTile(GridPoint point) {
    LiveBlockInfo* cell = cellAt(point);
    if (cell == nullptr) return;
    engine::GameObject* view = cell->tileView();
    ExplosionAt(view ? view->position() : cell->cellCentre());
    PopTile(*cell);
}

// The cell is empty at once; its view pops and goes when the pop is over,
// and the win popup waits for it.
void GameSceneManager::PopTile(LiveBlockInfo& tile) {
    if (engine::GameObject* view = tile.tileView()) {
        removal_feel::PopAway(*view);
        effects_.emplace_back(view);
    }
    tile.BlockDestroy(removal_feel::kPopSeconds);
}

}  // namespace PZMGame
