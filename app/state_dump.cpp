/*
 * Describes the running game as one JSON object, for the script driver's dump command. Dump writes
 * the sections in a fixed order through one JsonWriter, with helpers that look up the live scene
 * objects, popups, widgets and preferences at the moment of the call. Sounds differ from the rest:
 * soundsSeen_ remembers how far the log was reported, so each dump adds only what was played since
 * the one before.
 */
#include "app/state_dump.h"

#include <variant>

#include "app/json_writer.h"
#include "base/key_value_store.h"
#include "engine/audio/audio.h"
#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/core/scene_manager.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/common/toast_registry.h"
#include "game/popup/popup_object.h"
#include "host/desktop_host.h"
#include "logic/game_environment.h"

#include "game/play/game_scene_manager.h"

namespace pzm {

// Walks up the parents and puts each name in front, giving "Canvas/Panel/Open" with the root first
// and no leading slash. Press matches against the same form, so a path from a dump can be used in
// a script.
std::string ObjectPath(const engine::GameObject& object) {
    std::string path = object.name;
    for (const engine::GameObject* up = object.parent(); up != nullptr; up = up->parent()) path = up->name + "/" + path;
    return path;
}

namespace {

// An object marked for destruction can still be found, so activity alone is not enough to count as
// shown.
bool Shown(const engine::GameObject& o) { return o.activeInHierarchy() && !o.isDestroying(); }

void WriteGameScene(JsonWriter& json) {
    engine::GameObject* data = engine::GameObject::Find("GameDataObject");
    auto* game = data != nullptr ? data->GetComponent<PZMGame::GameSceneManager>() : nullptr;
    // Outside the game scene these keys are left out altogether rather than written as null.
    if (game == nullptr) return;
    json.Key("gameStatus").Int(static_cast<int>(game->gameStatus));
    json.Key("gameLevels").Int(game->gameLevels);
    json.Key("currentScore").Int(game->currentScore);
    json.Key("playTime").Number(game->playTime);
    json.Key("targetPlayTime").Number(game->targetPlayTime);
    json.Key("removed").Int(game->RemovedCount());
    json.Key("remaining").Int(game->RemainingCount());
    json.Key("gamePropStatus").Int(static_cast<int>(game->gamePropStatus));
    json.Key("preSelected");
    if (auto point = game->preSelectedPoint())
        json.BeginArray().Int(point->x).Int(point->y).EndArray();
    else
        json.Null();
    // Cells without a live tile become null instead of being skipped, which keeps positions
    // aligned: board[row][col] is the cell that "tapcell col row" taps. The live check also has to
    // come before animationName is dereferenced.
    json.Key("board").BeginArray();
    for (const auto& row : game->m_blockInfoList) {
        json.BeginArray();
        for (const auto& cell : row) {
            if (cell.isLiveTile())
                json.String(*cell.animationName);
            else
                json.Null();
        }
        json.EndArray();
    }
    json.EndArray();
}

void WritePopups(JsonWriter& json) {
    json.Key("popups").BeginArray();
    // Looks only at direct children of the canvas. A popup that is closing is left out though its
    // object may still be active; without a canvas the list is empty.
    if (engine::GameObject* canvas = engine::GameObject::Find("PopupCanvas")) {
        for (size_t i = 0; i < canvas->childCount(); ++i) {
            engine::GameObject* child = canvas->GetChild(i);
            auto* popup = child->GetComponent<PZMGame::PopupObject>();
            if (popup != nullptr && Shown(*child) && !popup->isClosing()) json.String(child->name);
        }
    }
    json.EndArray();
}

void WriteWidgets(JsonWriter& json) {
    // One walk over the objects fills three lists, but a JsonWriter can only append in order. Each
    // list therefore gets its own writer and is joined to the main one as raw JSON after its
    // closing bracket is written.
    JsonWriter buttons, labels, images;
    buttons.BeginArray();
    labels.BeginObject();
    images.BeginObject();
    engine::ForEachObject([&](engine::GameObject& o) {
        if (!Shown(o)) return;
        const std::string path = ObjectPath(o);
        // Buttons are listed even when not interactable, so a path here does not promise that
        // press succeeds. Toggles are not listed, though press accepts them.
        if (auto* button = o.GetComponent<engine::Button>(); button != nullptr && button->enabled())
            buttons.String(path);
        if (auto* label = o.GetComponent<engine::Label>(); label != nullptr && label->enabled())
            labels.Key(path).String(label->text);
        if (auto* image = o.GetComponent<engine::Image>(); image != nullptr && image->enabled() && image->sprite)
            images.Key(path).String(image->sprite->name);
        if (auto* sprite = o.GetComponent<engine::SpriteRenderer>(); sprite != nullptr && sprite->enabled() && sprite->sprite)
            images.Key(path).String(sprite->sprite->name);
    });
    buttons.EndArray();
    labels.EndObject();
    images.EndObject();
    json.Key("buttons").Raw(buttons.text());
    json.Key("labels").Raw(labels.text());
    json.Key("images").Raw(images.text());
}

void WritePrefs(JsonWriter& json) {
    json.Key("prefs").BeginObject();
    // What the game holds, which is also what it stored unless a write failed.
    for (const auto& [key, value] : PZMGame::PlayerPrefs().values()) {
        json.Key(key);
        // The stored type stays visible in the output: the integer 7 is written as 7, the text "7"
        // in quotes. A value that is neither an int32 nor a string would make std::get throw.
        if (const auto* number = std::get_if<std::int32_t>(&value))
            json.Int(*number);
        else
            json.String(std::get<std::string>(value));
    }
    json.EndObject();
}

}  // namespace

std::string StateDumper::Dump() {
    JsonWriter json;
    json.BeginObject();
    json.Key("scene").String(engine::SceneManager::ActiveSceneName());
    WriteGameScene(json);
    WritePopups(json);
    WriteWidgets(json);
    json.Key("toasts").BeginArray();
    for (const std::string& text : pzmtoast::VisibleTexts()) json.String(text);
    json.EndArray();

    json.Key("sounds").BeginArray();
    const auto& sounds = engine::SoundLog::entries();
    if (soundsSeen_ > sounds.size()) soundsSeen_ = 0;  // the log was cleared meanwhile
    // With 3 entries reported earlier and 5 in the log now, entries 3 and 4 are written and the
    // mark moves to 5. A second dump with no new sound gives an empty array.
    for (size_t i = soundsSeen_; i < sounds.size(); ++i) {
        std::string name = sounds[i].clip;
        // Only a leading "Audio/" is removed, six characters long: "Audio/click" becomes "click".
        // Searching from position 0 with rfind tests the prefix alone.
        if (name.rfind("Audio/", 0) == 0) name.erase(0, 6);
        json.String(name);
    }
    soundsSeen_ = sounds.size();
    json.EndArray();

    // The array is written even without a desktop host, so readers find the key in each dump.
    json.Key("hostCalls").BeginArray();
    if (host::DesktopHost* desktop = host::CurrentDesktopHost())
        for (const host::HostCall& call : desktop->TakeCalls())
            json.BeginObject().Key("method").String(call.method).Key("arg").String(call.arg).EndObject();
    json.EndArray();

    WritePrefs(json);
    json.EndObject();
    return json.text();
}

}  // namespace pzm
