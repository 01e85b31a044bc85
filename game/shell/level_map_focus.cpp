#include "game/shell/level_map_focus.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "game/shell/level_map_tables.h"
#include "game/shell/play_popup_script.h"

namespace PZMGame {

namespace {
// A normalized scroll position this close to 0 or 1 rests at that end.
constexpr float kAtEnd = 0.001f;
}  // namespace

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

void LevelMapFocus::Start() {
    FocusOn(HighestOpenLevel());
    if (engine::RectTransform* view = View()) viewSize_ = view->size();
    centre_ = CentreInContent();
    if (engine::ScrollRect* scroll = scrollRect.Get()) scrolled_ = scroll->verticalNormalizedPosition();
}

void LevelMapFocus::Update() {
    engine::RectTransform* view = View();
    engine::ScrollRect* scroll = scrollRect.Get();
    if (view == nullptr || scroll == nullptr) return;
    // The canvases are laid out and the content scaled before updates run,
    // so a new size is seen here with the content already at its new scale.
    if (view->size() != viewSize_) {
        viewSize_ = view->size();
        if (scrolled_ <= kAtEnd || scrolled_ >= 1 - kAtEnd) {
            RestAtEnd(scrolled_ <= kAtEnd);
        } else if (centre_) {
            CentreOnContent(*centre_);
        }
    }
    centre_ = CentreInContent();
    scrolled_ = scroll->verticalNormalizedPosition();
}

engine::RectTransform* LevelMapFocus::View() const {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr) return nullptr;
    return scroll->viewport ? scroll->viewport.Get() : scroll->GetComponent<engine::RectTransform>();
}

std::optional<float> LevelMapFocus::CentreInContent() const {
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* view = View();
    if (scroll == nullptr || view == nullptr || !scroll->content) return std::nullopt;
    const engine::Rect r = view->rect();
    const engine::Vec3 middle = view->gameObject()->TransformPoint({r.x + r.width / 2, r.y + r.height / 2, 0});
    return scroll->content->gameObject()->InverseTransformPoint(middle).y;
}

void LevelMapFocus::CentreOnContent(float contentY) {
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* view = View();
    if (scroll == nullptr || view == nullptr || !scroll->content) return;
    engine::GameObject* content = scroll->content->gameObject();
    engine::GameObject* viewObject = view->gameObject();
    const engine::Rect r = view->rect();
    const float wantedY = r.y + r.height / 2;
    const float nowY = viewObject->InverseTransformPoint(content->TransformPoint({0, contentY, 0})).y;
    // The content is a child of the view: a shift in the view's space is a
    // shift of its local position.
    content->localPosition.y += wantedY - nowY;
    scroll->SetVerticalNormalizedPosition(std::clamp(scroll->verticalNormalizedPosition(), 0.0f, 1.0f));
    scroll->StopMovement();
}

void LevelMapFocus::RestAtEnd(bool bottom) {
    engine::ScrollRect* scroll = scrollRect.Get();
    engine::RectTransform* view = View();
    if (scroll == nullptr || view == nullptr || !scroll->content) return;
    // From the content's rectangle and scale as they are now: the scroll's
    // own bounds may still be those of the old size.
    engine::GameObject& content = *scroll->content->gameObject();
    const engine::Rect contentRect = scroll->content->rect();
    const engine::Rect viewRect = view->rect();
    const float contentBottom = content.localPosition.y + contentRect.y * content.localScale.y;
    const float contentTop = contentBottom + contentRect.height * content.localScale.y;
    content.localPosition.y += bottom ? viewRect.y - contentBottom : viewRect.y + viewRect.height - contentTop;
    scroll->StopMovement();
}

void LevelMapFocus::FocusOn(int level) {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (scroll == nullptr || !scroll->content) return;
    engine::GameObject* button = engine::GameObject::Find("btn" + std::to_string(level));
    engine::RectTransform* content = scroll->content.Get();
    engine::RectTransform* view = View();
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
    const float target = (buttonY - contentBottom - viewHeight / 2) / scrollable;
    scroll->SetVerticalNormalizedPosition(std::clamp(target, 0.0f, 1.0f));
    scroll->StopMovement();
}

}  // namespace PZMGame
