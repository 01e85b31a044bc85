// Writes the game scene's screenshots for the docs: mid-play with a
// connection line drawn, a pair mid-removal (its tiles popping, the bursts,
// the rising score), and the win popup, at a phone's and a tablet's size.
// With PZM_SHOT_FRAMES set it also writes the frames of a removal and of a
// win, 15 a second, into OUTPUT_FOLDER/frames-removal-WxH/ and
// frames-win-WxH/ (tools/shots/animate.py makes the docs' GIFs of them).
//   pzm_game_scene_shots OUTPUT_FOLDER WIDTH HEIGHT [LEVEL]
// The texts are English unless PZM_SHOT_LANG names zh_cn or zh_hk.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

// Steps `seconds` of play, writing every fourth frame (15 a second) into
// `frames` when it is not empty.
// `frameCount` counts the frames stepped so far, across calls.
void Record(GameSceneHarness& game, const std::string& frames, float seconds, int& frameCount) {
    const int steps = static_cast<int>(seconds * 60 + 0.5f);
    for (int step = 0; step < steps; ++step, ++frameCount) {
        if (!frames.empty() && frameCount % 4 == 0) {
            char name[32];
            std::snprintf(name, sizeof name, "/%03d.png", frameCount / 4);
            game.SavePng(frames + name);
        }
        game.Frames(1);
    }
}

std::string FramesFolder(const std::string& folder, const char* what, const std::string& size) {
    if (std::getenv("PZM_SHOT_FRAMES") == nullptr) return {};
    const std::string frames = folder + "/frames-" + what + "-" + size;
    std::filesystem::create_directories(frames);
    return frames;
}

bool Shoot(const std::string& folder, int width, int height, int level) {
    GameSceneHarness game(width, height);
    if (!game.Start()) return false;
    // English unless PZM_SHOT_LANG names another language (zh_cn, zh_hk).
    const char* language = std::getenv("PZM_SHOT_LANG");
    game.SetDeviceLanguage(language != nullptr ? language : "en");
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (std::getenv("PZM_SHOT_OPENING") != nullptr) {
        PZMGame::PlayerPrefs().SetInt(PZMGame::PreferenceKeys::kCurrentGameLevel, level);
        engine::SceneManager::LoadSceneAsync("GameScene");
        game.Wait(0.6f);
        game.SavePng(folder + "/game-opening-" + size + ".png");
    }
    if (std::getenv("PZM_SHOT_POPUPS") != nullptr) {
        if (!game.StartLevel(level)) return false;
        game.Press("PauseBtn");
        game.Wait(0.8f);
        game.SavePng(folder + "/game-pause-" + size + ".png");
        game.Press("ContinueBtn");
        game.Wait(0.8f);
        PZMGame::PlayerPrefs().SetInt(PZMGame::PreferenceKeys::kUseBomb, 0);
        game.Press("UseBombBtn");
        game.Wait(0.8f);
        game.SavePng(folder + "/game-exchange-" + size + ".png");
        game.Press("CloseBtn");
        game.Wait(0.8f);
        game.manager()->playTime = game.manager()->targetPlayTime;
        game.Wait(0.8f);
        game.SavePng(folder + "/game-lose-" + size + ".png");
        return true;
    }
    if (!game.StartLevelWhere(level, [&] { return game.PlanClearingPairs().size() >= 6; })) return false;
    auto plan = game.PlanClearingPairs();
    if (plan.size() < 6) return false;
    for (size_t i = 0; i < 5; ++i) game.PlayPair(plan[i]);
    game.Wait(6.0f);  // the time ring visibly used
    const auto showcase = LongestLinePair(game);
    if (!showcase) return false;
    // One more tile selected just after the pair, so its bubble shows too.
    std::optional<PZMGame::GridPoint> selected;
    for (const auto* tile : game.LiveTiles())
        if (!selected && !(tile->blockIndex == showcase->a) && !(tile->blockIndex == showcase->b))
            selected = tile->blockIndex;
    game.TapCell(showcase->a);
    game.TapCell(showcase->b);
    game.Wait(0.1f);
    if (selected) game.TapCell(*selected);
    game.Wait(0.5f);
    if (std::getenv("PZM_SHOT_CURSOR") != nullptr)
        for (engine::Key key : {engine::Key::Right, engine::Key::Right, engine::Key::Down}) {
            engine::Input::InjectKeyDown(key);
            game.Frames(1);
            engine::Input::InjectKeyUp(key);
            game.Frames(1);
        }
    if (!game.SavePng(folder + "/game-scene-" + size + ".png")) return false;
    game.Wait(1.0f);

    // A pair mid-removal: the second tap, the judging pulse, then the pop.
    // The tile still selected from the shot above is let go first.
    if (const auto pending = game.manager()->preSelectedPoint()) {
        game.TapCell(*pending);
        game.Wait(0.5f);
    }
    const auto removal = LongestLinePair(game);
    if (!removal) return false;
    int frameNumber = 0;
    const std::string removalFrames = FramesFolder(folder, "removal", size);
    game.TapCell(removal->a);
    Record(game, removalFrames, 0.45f, frameNumber);
    game.TapCell(removal->b);
    // Judged when the tap's pulse is over; the still is taken a moment into the pop.
    for (int frame = 0; frame < 60 && !game.Cell(removal->b).removed; ++frame)
        Record(game, removalFrames, 1.0f / 60, frameNumber);
    Record(game, removalFrames, 0.1f, frameNumber);
    if (!game.SavePng(folder + "/game-removal-" + size + ".png")) return false;
    Record(game, removalFrames, 0.9f, frameNumber);

    // The win: the last pairs, the last line and burst, the popup and its stars.
    auto rest = game.PlanClearingPairs();
    if (rest.empty()) return false;
    for (size_t i = 0; i + 1 < rest.size(); ++i) game.PlayPair(rest[i]);
    game.Wait(1.0f);
    frameNumber = 0;
    const std::string winFrames = FramesFolder(folder, "win", size);
    game.TapCell(rest.back().a);
    Record(game, winFrames, 0.3f, frameNumber);
    game.TapCell(rest.back().b);
    Record(game, winFrames, 2.6f, frameNumber);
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
