#pragma once
// LevelMapFocus: when the level scene opens, scrolls the map so the highest
// open level sits in the middle of the view, so a returning player does not
// scroll up from level 1 each time. Runs once, after the buttons are built.
// Afterwards it keeps the map where the player left it: when the view
// changes size (a resized window, a turned tablet) the content scales to the
// new width, and the point of the map that was in the middle of the view is
// put back there, instead of the same scroll fraction showing another section.
// A map resting at its bottom or top end stays at that end: on a first start
// level 1 sits just above the bottom, and a centre kept in a shorter view
// would push it off the screen.

#include <optional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {
class RectTransform;
class ScrollRect;
}

namespace PZMGame {

class LevelMapFocus : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollRect;

    // The highest level whose button shows the unlocked look (1 if none).
    static int HighestOpenLevel();
    void FocusOn(int level);

protected:
    void Start() override;
    void Update() override;

private:
    engine::RectTransform* View() const;
    // The content's own y (free of its scale) at the middle of the view.
    std::optional<float> CentreInContent() const;
    void CentreOnContent(float contentY);
    // Puts the content's bottom (or top) edge on the view's.
    void RestAtEnd(bool bottom);

    engine::Vec2 viewSize_;
    std::optional<float> centre_;
    float scrolled_ = 0;  // the vertical normalized position last frame
};

}  // namespace PZMGame
