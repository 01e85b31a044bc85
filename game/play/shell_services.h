#pragma once
// The shell services the game scene uses, in one place: sounds by name,
// toasts, scene changes and the opening caption's end. (Its texts come from
// game/common/screen_texts.h like every screen's.)

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class GameObject;
}

namespace PZMGame::play {

void PlaySound(std::string_view name, engine::GameObject* caller);
void ShowBottomToast(const std::string& message);
void LoadLevel(const std::string& sceneName);
// Sets the completion action of the StageOpening on that object; false when
// it has none.
bool SetOpeningListener(engine::GameObject& label, std::function<void()> action);

}  // namespace PZMGame::play
