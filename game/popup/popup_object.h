#pragma once
// PopupObject: the component on the root of every popup. A popup is placed on
// the canvas of "PopupCanvas" at scale zero (its Animator's "Open" state
// grows it), over a darkening background that fades in; Close plays "Close",
// fades the background out and destroys both destroyTime seconds later.
//
// Timeline: Open     background alpha 0 -> 1 over 0.4 s (game time)
//           Close    "Close" at once, background 1 -> 0 over 0.2 s,
//                    background and popup destroyed after destroyTime.
// Close in the game scene also sets the play back to Normal. A second Close
// while closing restarts nothing; the popup is destroyed once.

#include "engine/core/component.h"
#include "engine/core/coroutine.h"
#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace PZMGame {

class PopupObject : public engine::Component {
public:
    engine::Color backgroundColor{10 / 255.0f, 10 / 255.0f, 10 / 255.0f, 0.75f};
    float destroyTime = 0.5f;
    engine::ObjectRef m_background;

    void Open();
    void Close();
    void AddBackground();
    void RemoveBackground();
    engine::Coroutine RunPopupDestroy();

    bool isClosing() const { return closing_; }

private:
    bool closing_ = false;
};

}  // namespace PZMGame
