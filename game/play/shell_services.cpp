/*
 * Passes the game scene's requests for sounds, toasts, scene changes and the opening caption on to
 * the shared helpers, whose headers stay out of shell_services.h.
 */
#include "game/play/shell_services.h"

#include "engine/core/game_object.h"
#include "game/common/play_audio_clip.h"
#include "game/common/ss_tools.h"
#include "game/shell/scene_transition_animation.h"
#include "game/shell/stage_opening.h"

namespace PZMGame::play {

void PlaySound(std::string_view name, engine::GameObject* caller) {
    GameCommon::PlayAudioClip(name, caller);
}

void ShowBottomToast(const std::string& message) {
    SSTools::ShowBottomToast(message);
}

void LoadLevel(const std::string& sceneName) {
    SceneTransitionAnimation::LoadLevel(sceneName);
}

bool SetOpeningListener(engine::GameObject& label, std::function<void()> action) {
    auto* opening = label.GetComponent<StageOpening>();
    // Without a StageOpening the action is dropped and never runs, so a caller that waits for it
    // must act on false.
    if (opening == nullptr) return false;
    opening->AddListener(std::move(action));
    return true;
}

}  // namespace PZMGame::play
