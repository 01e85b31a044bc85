#pragma once
// The common frame of a popup template: a root with its rectangle, the
// popup component T and the "Open" / "Close" animation states (a small
// overshoot in, a quick shrink out), plus a close button.

#include <functional>
#include <string>

#include "content/ui_kit.h"
#include "engine/core/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/popup/popup_object.h"

namespace content {

template <class T = PZMGame::PopupObject>
T* MakePopupRoot(const std::string& name, engine::Vec2 size) {
    engine::GameObject* root = MakeNode(nullptr, name, Place::Centre({0, 0}, size));
    T* popup = root->AddComponent<T>();
    auto* animator = root->AddComponent<engine::Animator>();
    animator->AddState("Open", engine::Animator::ScaleIn(0.3f));
    animator->AddState("Close", engine::Animator::ScaleOut(0.2f));
    animator->SetDefaultState("Open");
    return popup;
}

// The panel picture over the whole popup; it catches taps so they do not
// fall through to the popups or scene below.
inline engine::Image* MakePanel(engine::GameObject* root, const std::string& name, const char* sprite) {
    return AddImage(MakeNode(root, name, Place::Fill()), sprite, engine::Color::white(), true);
}

// Closes the popup on root; nothing once that popup is gone.
inline std::function<void()> CloseAction(engine::GameObject* root) {
    engine::Ref<PZMGame::PopupObject> popup(root->GetComponent<PZMGame::PopupObject>());
    return [popup] {
        if (popup) popup->Close();
    };
}

// The round red cross at the panel's top right corner (its centre offset
// from that corner); it closes the popup, or runs `close` instead when given.
inline engine::Button* MakeCloseButton(engine::GameObject* root, engine::Vec2 offsetFromTopRight = {-40, -40},
                                       std::function<void()> close = {}) {
    if (!close) close = CloseAction(root);
    return MakeButton(root, "CloseBtn", "Images/UI/Buttons/Close", Place::At({1, 1}, offsetFromTopRight, {110, 110}),
                      std::move(close));
}

// The title ribbon across the panel's top edge with its label.
inline engine::Label* MakeTitleRibbon(engine::GameObject* parent, const std::string& text, float fromTop = 10) {
    engine::Image* ribbon =
        MakeImage(parent, "Title", "Images/UI/Popups/TitleRibbon", Place::At({0.5f, 1}, {0, -fromTop - 40}, {640, 150}));
    return MakeLabel(ribbon->gameObject(), "TitleText", text, Place::Fill(60, 30, 60, 20),
                     {62, palette::kTitle, true, engine::TextAlignment::Center});
}

}  // namespace content
