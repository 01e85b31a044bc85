#pragma once
// A running game scene: the real engine headless (SDL's software renderer,
// dummy audio), the real content and the real level files, with a fresh
// persistent-data folder. Frames are 1/60 s of game time; taps are injected
// at the screen point of a cell's centre. Shared by the scene tests, the
// benchmark and the screenshot tool.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "content/content.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_resources.h"
#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/graphics_resources.h"
#include "engine/render/image_codec.h"
#include "engine/render/sprite_renderer.h"
#include "engine/sdl/sdl_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scene_renderer.h"
#include "game/play/game_scene_manager.h"
#include "game/popup/game_pop_status.h"
#include "game/popup/show_popup_object.h"
#include "host/desktop_host.h"
#include "logic/connection_rule.h"
#include "logic/game_data.h"
#include "logic/game_data_manager.h"
#include "logic/game_environment.h"
#include "logic/preference_keys.h"
#include "tests/base/temp_folder.h"

namespace PZMGame::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

struct TilePair {
    GridPoint a;
    GridPoint b;
};

class GameSceneHarness {
public:
    GameSceneHarness(int width = 540, int height = 960) : width_(width), height_(height) {}
    ~GameSceneHarness() { Stop(); }

    bool Start() {
        if (!engine::sdl::StartBackend({false, true})) return false;
        runtime_ = std::make_unique<engine::Runtime>();
        device_ = engine::sdl::CreateSurfaceDevice(width_, height_);
        renderer_ = std::make_unique<engine::SceneRenderer>(*runtime_, *device_);
        // Layout and UI events stay; drawing is only wanted for screenshots.
        runtime_->SetRenderer(nullptr);
        engine::Resources::SetRoot(PZM_ASSETS_DIR);
        engine::RegisterGraphicsResources();
        engine::RegisterAudioResources();
        engine::Paths::SetStreamingAssets(PZM_ASSETS_DIR);
        engine::Paths::SetPersistentData(data_.path().string());
        SetDataFolders({PZM_ASSETS_DIR, data_.path()});
        // Without a host of the test's own, a desktop host that speaks zh_cn:
        // its texts are the game's own byte for byte, so tests can pin them
        // exactly.
        if (host::CurrentActivity() == nullptr) {
            auto desktop = std::make_unique<host::DesktopHost>(host::DesktopHost::Options{data_.path(), "zh_cn"});
            ownDesktop_ = desktop.get();
            previousHost_ = host::InstallHost(std::move(desktop));
            ownsHost_ = true;
        }
        GameData::InitGameData();
        content::RegisterAll();
        engine::SoundLog::Clear();
        return true;
    }

    void Stop() {
        if (!runtime_) return;
        renderer_.reset();
        runtime_.reset();
        device_.reset();
        if (ownsHost_) host::InstallHost(std::move(previousHost_));
        ownsHost_ = false;
        ownDesktop_ = nullptr;
        SetDataFolders({".", "."});
    }

    // A new output size, as a resized window gives: the scene stays, the
    // next frame sees the new screen.
    bool Resize(int width, int height) {
        std::unique_ptr<engine::RenderDevice> device = engine::sdl::CreateSurfaceDevice(width, height);
        if (!device) return false;
        renderer_.reset();
        device_ = std::move(device);
        renderer_ = std::make_unique<engine::SceneRenderer>(*runtime_, *device_);
        runtime_->SetRenderer(nullptr);
        width_ = width;
        height_ = height;
        return true;
    }

    void SetDeviceLanguage(std::string code) {
        if (ownDesktop_) ownDesktop_->SetLanguage(std::move(code));
    }

    // Loads the game scene for a level and waits until the board is shown.
    bool StartLevel(int level) {
        PlayerPrefs().SetInt(PreferenceKeys::kCurrentGameLevel, level);
        engine::SceneManager::LoadSceneAsync("GameScene");
        Frames(1);
        if (manager() == nullptr) return false;
        for (int i = 0; i < 600 && manager()->gameStatus != GameStatus::Normal; ++i) Frames(1);
        engine::SoundLog::Clear();
        return manager()->gameStatus == GameStatus::Normal;
    }

    // Deals are random: starts the level, dealing it afresh (a new saved
    // board) until the board shows what a check needs, a few times at most.
    template <class Wanted>
    bool StartLevelWhere(int level, Wanted wanted, int attempts = 40) {
        for (int attempt = 0; attempt < attempts; ++attempt) {
            std::error_code ignored;
            std::filesystem::remove(GameDataManager::MapInfoPersistencePath(level), ignored);
            if (StartLevel(level) && wanted()) return true;
        }
        return false;
    }

    GameSceneManager* manager() const {
        engine::GameObject* data = engine::GameObject::Find("GameDataObject");
        return data ? data->GetComponent<GameSceneManager>() : nullptr;
    }

    void Frames(int count) { runtime_->Step(count, kFrame); }
    void Wait(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    LiveBlockInfo& Cell(GridPoint point) { return *manager()->cellAt(point); }

    // A tap at the centre of a cell, handled in the next frame.
    void TapCell(GridPoint point) {
        const engine::Vec3 screen = engine::Camera::main()->WorldToScreenPoint(Cell(point).cellCentre());
        engine::Input::InjectTap(screen.x, screen.y);
        Frames(1);
    }

    bool Press(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Find(name);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (button == nullptr) return false;
        button->Press();
        Frames(1);
        return true;
    }

    std::string LabelText(const std::string& path) const {
        engine::GameObject* object = engine::GameObject::Find(path);
        auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
        return label ? label->text : std::string("<no label " + path + ">");
    }

    std::string TopPopupName() const {
        engine::GameObject* top = GameCommon::TopPopup();
        return top ? top->name : std::string();
    }

    // Steps frames until the popup named `name` is on top (the win popup
    // waits for the last removal's effects), two seconds at most.
    bool WaitForPopup(const std::string& name) {
        for (int i = 0; i < 120 && TopPopupName() != name; ++i) Frames(1);
        return TopPopupName() == name;
    }

    int SoundCount(const std::string& name) const {
        return static_cast<int>(
            std::count_if(engine::SoundLog::entries().begin(), engine::SoundLog::entries().end(),
                          [&](const engine::PlayedSound& s) { return s.clip == "Audio/" + name; }));
    }

    std::vector<const LiveBlockInfo*> LiveTiles() const {
        std::vector<const LiveBlockInfo*> tiles;
        for (const auto& row : manager()->m_blockInfoList)
            for (const auto& cell : row)
                if (cell.blockType == BlockType_Fill) tiles.push_back(&cell);
        return tiles;
    }

    // The first pair in reading order that the rule joins (wanted = true) or
    // that shows one animal but cannot be joined (wanted = false).
    std::optional<TilePair> FindPair(bool joinable) const {
        const auto tiles = LiveTiles();
        for (size_t i = 0; i < tiles.size(); ++i)
            for (size_t j = i + 1; j < tiles.size(); ++j) {
                if (tiles[i]->animationName != tiles[j]->animationName) continue;
                if (CanConnect(manager()->m_blockInfoList, tiles[i]->blockIndex, tiles[j]->blockIndex) ==
                    joinable)
                    return TilePair{tiles[i]->blockIndex, tiles[j]->blockIndex};
            }
        return std::nullopt;
    }

    // An order of pairs that clears the board, found on a copy with the rule
    // (random greedy choices, restarted until one clears everything).
    std::vector<TilePair> PlanClearingPairs(unsigned seed = 7) const {
        std::mt19937 random(seed);
        for (int attempt = 0; attempt < 500; ++attempt) {
            BlockRows board;
            for (const auto& row : manager()->m_blockInfoList) {
                auto& copy = board.emplace_back();
                for (const auto& cell : row) copy.push_back(cell);
            }
            std::vector<TilePair> plan;
            while (true) {
                std::vector<TilePair> options;
                std::vector<const BlockInfo*> tiles;
                for (const auto& row : board)
                    for (const auto& cell : row)
                        if (cell.blockType == BlockType_Fill) tiles.push_back(&cell);
                if (tiles.empty()) return plan;
                for (size_t i = 0; i < tiles.size(); ++i)
                    for (size_t j = i + 1; j < tiles.size(); ++j)
                        if (tiles[i]->animationName == tiles[j]->animationName &&
                            CanConnect(board, tiles[i]->blockIndex, tiles[j]->blockIndex))
                            options.push_back({tiles[i]->blockIndex, tiles[j]->blockIndex});
                if (options.empty()) break;
                const TilePair pick =
                    options[std::uniform_int_distribution<size_t>(0, options.size() - 1)(random)];
                for (const GridPoint p : {pick.a, pick.b}) {
                    auto& cell = board[static_cast<size_t>(p.y)][static_cast<size_t>(p.x)];
                    cell.blockType = BlockType_None;
                    cell.animationName.reset();
                }
                plan.push_back(pick);
            }
        }
        return {};
    }

    // Taps both tiles of a pair and waits for the pair step.
    void PlayPair(const TilePair& pair) {
        TapCell(pair.a);
        TapCell(pair.b);
        Wait(0.45f);
    }

    // Draws the current frame and writes it as a PNG.
    bool SavePng(const std::string& file) {
        runtime_->SetRenderer(renderer_.get());
        Frames(1);
        engine::PixelImage pixels;
        const bool read = device_->ReadPixels(pixels);
        device_->EndFrame();
        runtime_->SetRenderer(nullptr);
        return read && engine::InstalledImageCodec() &&
               engine::InstalledImageCodec()->EncodePng(pixels, file);
    }

    engine::Runtime& runtime() { return *runtime_; }
    // Frames draw through the software renderer while on (off by default:
    // the tests only need layout and events). Drawing frames must be ended.
    void SetDrawing(bool draw) { runtime_->SetRenderer(draw ? renderer_.get() : nullptr); }
    engine::RenderDevice& device() { return *device_; }

protected:
    int width_;
    int height_;
    base::testing::TempFolder data_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<host::NativeHost> previousHost_;
    host::DesktopHost* ownDesktop_ = nullptr;
    bool ownsHost_ = false;
    std::unique_ptr<engine::RenderDevice> device_;
    std::unique_ptr<engine::SceneRenderer> renderer_;
};

}  // namespace PZMGame::testing
