#pragma once
// LevelMapFocus: when the level scene opens, scrolls the map so the highest
// open level sits in the middle of the view, so a returning player does not
// scroll up from level 1 each time. Runs once, after the buttons are built.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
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
    void Start() override { FocusOn(HighestOpenLevel()); }
};

}  // namespace PZMGame
