/*
 * Scrolls the level map to the highest level that is open. HighestOpenLevel reads the lock state
 * from the opener on each button, and FocusOn turns that button's height into a scroll position.
 * Both find buttons by the name "btn" plus the level, so the buttons must exist, with their state
 * set, before Start runs.
 */
#include "game/shell/level_map_focus.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/shell/level_map_tables.h"
#include "game/shell/play_popup_script.h"

namespace PZMGame {

int LevelMapFocus::HighestOpenLevel() {
    // Searches from the top down, so the first open button is the answer; level 1 is the fallback
    // and needs no check.
    for (int level = LevelMap::kLevels; level > 1; --level) {
        engine::GameObject* button = engine::GameObject::Find("btn" + std::to_string(level));
        engine::GameObject* tap = button != nullptr ? button->FindChild("Button") : nullptr;
        auto* opener = tap != nullptr ? tap->GetComponent<PlayPopupScript>() : nullptr;
        if (opener != nullptr && opener->active) return level;
    }
    return 1;
}

void LevelMapFocus::FocusOn(int level) {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr || !scroll->content) return;
    engine::GameObject* button = engine::GameObject::Find("btn" + std::to_string(level));
    engine::RectTransform* content = scroll->content.Get();
    engine::RectTransform* view = scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<engine::RectTransform>();
    if (button == nullptr || view == nullptr) return;
    // Measured in the viewport's space, where the content may be scaled.
    const engine::GameObject& co = *content->gameObject();
    const engine::Rect contentRect = content->rect();
    const float contentBottom = co.localPosition.y + contentRect.y * co.localScale.y;
    const float contentHeight = contentRect.height * co.localScale.y;
    const float buttonY = view->gameObject()->InverseTransformPoint(button->position()).y;
    const float viewHeight = view->rect().height;
    const float scrollable = contentHeight - viewHeight;
    if (scrollable <= 0) return;
    // The position runs from 0 at the bottom to 1 at the top. With content 1000 high, a view of
    // 400 and a button 500 above the content's bottom, (500 - 200) / 600 gives 0.5. Buttons near
    // either end fall outside that range and are clamped.
    const float target = (buttonY - contentBottom - viewHeight / 2) / scrollable;
    scroll->SetVerticalNormalizedPosition(std::clamp(target, 0.0f, 1.0f));
    scroll->StopMovement();
}

}  // namespace PZMGame
