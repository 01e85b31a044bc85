/*
 * Carries out a parsed script one command at a time against the headless app. Run passes each
 * command to Execute, which acts on it directly or through LoadScene, TapCell or Press; an empty
 * string means success, and other text ends the run with the script's line number. Arguments are
 * indexed without checks because ParseScript has already verified their count and format. Game
 * time moves only when frames are stepped, so the commands decide how far the game gets.
 */
#include "app/script_driver.h"

#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>

#include "app/state_dump.h"
#include "engine/core/game_object.h"
#include "engine/core/host_messages.h"
#include "engine/core/objects.h"
#include "engine/core/scene_manager.h"
#include "engine/headless/headless_app.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/online/net_client.h"
#include "logic/game_environment.h"

#include "game/play/game_scene_manager.h"

namespace pzm {

namespace {

// Bounds the loop in LoadScene so that a scene that never finishes fails the script instead of
// hanging it; at 60 frames a second this is ten seconds of game time.
constexpr int kSceneLoadFrameLimit = 600;
// A loopback server answers within a few milliseconds.
constexpr std::chrono::milliseconds kRealTimePerBusyFrame{5};

bool NameMatches(const engine::GameObject& o, const std::string& name) {
    if (name.find('/') == std::string::npos) return o.name == name;
    const std::string path = ObjectPath(o);
    // The name must match whole path parts at the end. For the path "Canvas/Panel/Open",
    // "Panel/Open" matches because a "/" stands before it, but "nel/Open" does not.
    return path.size() >= name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0 &&
           (path.size() == name.size() || path[path.size() - name.size() - 1] == '/');
}

}  // namespace

int ScriptDriver::Run(const ParsedScript& script) {
    // A parse error is reported before the first command runs, so a mistyped script has no effect
    // on the game.
    if (script.errorLine != 0) {
        err_ << "script error at line " << script.errorLine << ": " << script.error << "\n";
        return 2;
    }
    for (const ScriptCommand& command : script.commands) {
        const std::string failure = Execute(command);
        if (!failure.empty()) {
            err_ << "script error at line " << command.line << ": " << failure << "\n";
            return 2;
        }
    }
    return 0;
}

void ScriptDriver::StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Looked up again on each frame, since stepping the game may change the client or its busy
        // state. Sixty busy frames add at least 300 ms of real time.
        const NetClient* client = NetClient::Shared();
        if (client != nullptr && client->IsBusy) std::this_thread::sleep_for(kRealTimePerBusyFrame);
        app_.Step(1);
    }
}

std::string ScriptDriver::Execute(const ScriptCommand& c) {
    const auto& a = c.args;
    if (c.name == "scene") return LoadScene(a[0]);
    if (c.name == "wait") {
        // The parser accepted this text with the same reader, so the fallback is only a formality
        // here and in the branches below.
        const float seconds = ScriptFloat(a[0]).value_or(0.0f);
        if (seconds < 0) return "wait needs a time of 0 or more";
        // Rounds up to whole frames: 0.02 s at 1/60 s is 1.2 frames and runs 2. The small
        // subtraction absorbs float error, so 0.5 s stays at 30 frames when the division lands
        // just above 30.
        StepFrames(static_cast<int>(std::ceil(seconds / app_.frameSeconds() - 1e-4f)));
        return {};
    }
    if (c.name == "frames") {
        const int frames = ScriptInt(a[0]).value_or(0);
        if (frames < 0) return "frames needs a count of 0 or more";
        StepFrames(frames);
        return {};
    }
    if (c.name == "tap") {
        app_.Tap({ScriptFloat(a[0]).value_or(0.0f), ScriptFloat(a[1]).value_or(0.0f)});
        return {};
    }
    if (c.name == "tapcell") return TapCell(ScriptInt(a[0]).value_or(0), ScriptInt(a[1]).value_or(0));
    if (c.name == "press") return Press(a[0]);
    if (c.name == "setint") {
        PZMGame::PlayerPrefs().SetInt(a[0], ScriptInt(a[1]).value_or(0));
        return {};
    }
    if (c.name == "settext") {
        PZMGame::PlayerPrefs().SetString(a[0], a.size() > 1 ? a[1] : std::string());
        return {};
    }
    if (c.name == "host") {
        // The script names the method first and the object second; Post takes them the other way
        // round.
        engine::HostMessages::Post(a[1], a[0], a.size() > 2 ? a[2] : std::string());
        app_.Step(1);
        return {};
    }
    if (c.name == "resize") {
        const int width = ScriptInt(a[0]).value_or(0);
        const int height = ScriptInt(a[1]).value_or(0);
        if (width < 1 || height < 1 || !app_.Resize(width, height)) return "resize needs a size of at least 1x1";
        app_.Step(1);
        return {};
    }
    if (c.name == "screenshot") {
        if (!app_.Screenshot(a[0])) return "could not write the screenshot " + a[0];
        return {};
    }
    if (c.name == "dump") {
        // Flushed so that a program reading the output through a pipe gets the line while the
        // script is still running.
        out_ << dumper_.Dump() << "\n" << std::flush;
        return {};
    }
    return "unknown command " + c.name;
}

std::string ScriptDriver::LoadScene(const std::string& name) {
    if (!engine::SceneManager::HasScene(name)) return "no scene named " + name;
    const engine::AsyncOperation load = engine::SceneManager::LoadSceneAsync(name);
    for (int i = 0; i < kSceneLoadFrameLimit && !load.isDone(); ++i) app_.Step(1);
    if (!load.isDone()) return "scene " + name + " did not finish loading";
    app_.Step(1);  // the new scene's first layout and scroll positions settle
    return {};
}

std::string ScriptDriver::TapCell(int col, int row) {
    engine::GameObject* data = engine::GameObject::Find("GameDataObject");
    auto* game = data != nullptr ? data->GetComponent<PZMGame::GameSceneManager>() : nullptr;
    if (game == nullptr) return "tapcell needs the game scene";
    // The row is checked before the column because the column limit is read from that row's own
    // list.
    if (row < 0 || row >= game->rowCount() || col < 0 ||
        col >= static_cast<int>(game->m_blockInfoList[static_cast<size_t>(row)].size()))
        return "no cell " + std::to_string(col) + " " + std::to_string(row) + " on this board";
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return "no main camera";
    const engine::Vec3 centre = game->m_blockInfoList[static_cast<size_t>(row)][static_cast<size_t>(col)].cellCentre();
    const engine::Vec3 screen = camera->WorldToScreenPoint(centre);
    // Goes through the same Tap as the tap command, at the point where the main camera shows the
    // cell.
    app_.Tap({screen.x, screen.y});
    return {};
}

std::string ScriptDriver::Press(const std::string& name) {
    engine::Button* button = nullptr;
    engine::Toggle* toggle = nullptr;
    engine::ForEachObject([&](engine::GameObject& o) {
        // The walk is not cut short, so later objects are skipped once a button is found. A toggle
        // does not end the search: a button further on still takes precedence over it.
        if (button != nullptr || !o.activeInHierarchy() || o.isDestroying() || !NameMatches(o, name)) return;
        if (auto* b = o.GetComponent<engine::Button>(); b != nullptr && b->enabled()) {
            button = b;
        } else if (auto* t = o.GetComponent<engine::Toggle>(); t != nullptr && t->enabled() && toggle == nullptr) {
            toggle = t;
        }
    });
    if (button != nullptr) {
        // The first match decides: if it is not interactable the command fails, even when another
        // button with that name could be pressed.
        if (!button->interactable) return "button " + name + " is not interactable";
        button->Press();
    } else if (toggle != nullptr) {
        toggle->OnPointerClick(engine::PointerEventData{});
    } else {
        return "no active button " + name;
    }
    app_.Step(1);
    return {};
}

}  // namespace pzm
