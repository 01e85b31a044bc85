// Writes the game scene's screenshots for the docs: mid-play with a
// connection line drawn, and the win popup, at a phone's and a tablet's size.
//   pzm_game_scene_shots OUTPUT_FOLDER WIDTH HEIGHT [LEVEL]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/game/play/game_scene_harness.h"

namespace {

using PZMGame::testing::GameSceneHarness;
using PZMGame::testing::TilePair;

// The joinable pair whose line has the most points: the best picture.
std::optional<TilePair> LongestLinePair(GameSceneHarness& game) {
    // Tries each pair of live tiles once. The comparison is strict, so ties keep the earlier pair,
    // and an empty path never beats the starting length of 0: if no pair can be joined, the result
    // is empty.
    std::optional<TilePair> best;
    size_t bestLength = 0;
    const auto tiles = game.LiveTiles();
    for (size_t i = 0; i < tiles.size(); ++i)
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            const auto path = game.manager()->CheckToPointCanRemove(*tiles[i], *tiles[j]);
            if (path.size() > bestLength) {
                bestLength = path.size();
                best = TilePair{tiles[i]->blockIndex, tiles[j]->blockIndex};
            }
        }
    return best;
}

// Takes the pictures for one size in a single run of the scene. Environment variables select extra
// shots; being set is enough, whatever the value. The opening shot comes in addition to the normal
// ones, while the popup shots replace them.
bool Shoot(const std::string& folder, int width, int height, int level) {
    GameSceneHarness game(width, height);
    if (!game.Start()) return false;
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (std::getenv("PZM_SHOT_OPENING") != nullptr) {
        PZMGame::PlayerPrefs().SetInt(PZMGame::PreferenceKeys::kCurrentGameLevel, level);
        // Loads the scene directly, because the picture is wanted 0.6 s in, while the level is
        // still opening.
        engine::SceneManager::LoadSceneAsync("GameScene");
        game.Wait(0.6f);
        game.SavePng(folder + "/game-opening-" + size + ".png");
    }
    if (std::getenv("PZM_SHOT_POPUPS") != nullptr) {
        if (!game.StartLevel(level)) return false;
        game.Press("PauseBtn");
        // This and the later waits of 0.8 s outlast the popups' opening and closing, so no picture
        // catches one half-grown or still leaving.
        game.Wait(0.8f);
        game.SavePng(folder + "/game-pause-" + size + ".png");
        game.Press("ContinueBtn");
        game.Wait(0.8f);
        // With no bombs left, the button opens the exchange popup instead of arming.
        PZMGame::PlayerPrefs().SetInt(PZMGame::PreferenceKeys::kUseBomb, 0);
        game.Press("UseBombBtn");
        game.Wait(0.8f);
        game.SavePng(folder + "/game-exchange-" + size + ".png");
        game.Press("CloseBtn");
        game.Wait(0.8f);
        // Spends the level's whole time, which brings up the lose popup.
        game.manager()->playTime = game.manager()->targetPlayTime;
        game.Wait(0.8f);
        game.SavePng(folder + "/game-lose-" + size + ".png");
        return true;
    }
    // Six pairs are needed: five are played to make the board look used, and at least one must
    // remain for the connection line.
    if (!game.StartLevelWhere(level, [&] { return game.PlanClearingPairs().size() >= 6; })) return false;
    auto plan = game.PlanClearingPairs();
    if (plan.size() < 6) return false;
    // Played in the plan's order, since a later pair may become joinable only after earlier ones
    // are gone.
    for (size_t i = 0; i < 5; ++i) game.PlayPair(plan[i]);
    game.Wait(6.0f);  // the time ring visibly used
    const auto showcase = LongestLinePair(game);
    if (!showcase) return false;
    // One more tile selected just after the pair, so its bubble shows too.
    std::optional<PZMGame::GridPoint> selected;
    // Takes the first live tile outside the showcase pair, whose own tiles vanish when matched.
    for (const auto* tile : game.LiveTiles())
        if (!selected && !(tile->blockIndex == showcase->a) && !(tile->blockIndex == showcase->b))
            selected = tile->blockIndex;
    game.TapCell(showcase->a);
    game.TapCell(showcase->b);
    // A short gap, so that the extra tap arrives after the match and starts a new selection.
    game.Wait(0.1f);
    if (selected) game.TapCell(*selected);
    game.Wait(0.5f);
    if (std::getenv("PZM_SHOT_CURSOR") != nullptr)
        for (engine::Key key : {engine::Key::Right, engine::Key::Right, engine::Key::Down}) {
            // Each key is held for one frame and released for the next, so the two presses to the
            // right count as separate moves.
            engine::Input::InjectKeyDown(key);
            game.Frames(1);
            engine::Input::InjectKeyUp(key);
            game.Frames(1);
        }
    if (!game.SavePng(folder + "/game-scene-" + size + ".png")) return false;

    game.Wait(1.0f);
    // Planned anew, because the earlier plan still contains pairs that are already gone. Clearing
    // the rest wins the level.
    for (const TilePair& pair : game.PlanClearingPairs()) game.PlayPair(pair);
    game.Wait(1.0f);
    return game.SavePng(folder + "/game-win-" + size + ".png");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER WIDTH HEIGHT [LEVEL]\n", argv[0]);
        // Exit codes: 2 for missing arguments, 1 when a shot could not be made, 0 on success.
        return 2;
    }
    const int level = argc > 4 ? std::atoi(argv[4]) : 30;
    return Shoot(argv[1], std::atoi(argv[2]), std::atoi(argv[3]), level) ? 0 : 1;
}
