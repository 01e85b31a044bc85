/*
 * Recomputes the content's scale from its parent's width on every call, so it follows a view that
 * changes size.
 */
#include "game/shell/fit_content_width.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace PZMGame {

void FitContentWidth::Apply() {
    const engine::GameObject* parent = gameObject()->parent();
    const auto* view = parent != nullptr ? parent->GetComponent<engine::RectTransform>() : nullptr;
    // Also keeps a zero design width out of the division below.
    if (view == nullptr || designWidth <= 0) return;
    // A view 1440 wide gives 1440 / 1080 = 1.33; one 900 wide would give 0.83 and is held at 1.
    const float scale = std::max(1.0f, view->rect().width / designWidth);
    gameObject()->localScale = {scale, scale, 1};
}

}  // namespace PZMGame
