/*
 * Builds the dimming layer behind a popup and runs the popup's closing. AddBackground leaves its
 * object in m_background, the link that RemoveBackground and RunPopupDestroy later work through.
 * Close signals the animator and the game's status owner, starts the fade and leaves the
 * destruction to a coroutine, which closing_ lets start only once.
 */
#include "game/popup/popup_object.h"

#include "engine/core/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/objects.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/popup/game_status_owner.h"

namespace PZMGame {

void PopupObject::Open() {
    AddBackground();
}

void PopupObject::AddBackground() {
    auto texture = engine::Texture::CreateSolid(backgroundColor);
    engine::GameObject* background = engine::CreateObject("PopupBackground");
    m_background = background;
    engine::RectTransform* rect = engine::EnsureRectTransform(background);
    auto* image = background->AddComponent<engine::Image>();
    image->sprite = engine::Sprite::Create(texture, {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
    // The fade must begin from zero, or the layer would show at full strength at once. The
    // colour's own 0.75 alpha is already in the texture, so the fade ends at 1.
    image->SetDrawnAlpha(0);
    image->CrossFadeAlpha(1, 0.4f, false);
    engine::GameObject* canvasObject = engine::GameObject::Find("PopupCanvas");
    background->localScale = {1, 1, 1};
    // m_background is already set here, so Close can still remove a layer that found no canvas.
    if (canvasObject == nullptr) return;
    // Stretched over the canvas rather than given its size once: a window
    // resized while the popup is up stays covered.
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    // Parent first, since a sibling index counts among the canvas's children. The popup must be on
    // the canvas already: with the popup at 3, the layer takes 3 and the popup moves to 4.
    background->SetParent(canvasObject, false);
    // Directly below the popup: over everything already on the canvas.
    background->SetSiblingIndex(gameObject()->GetSiblingIndex());
}

void PopupObject::Close() {
    if (auto* animator = GetComponent<engine::Animator>(); animator && animator->CurrentStateName() == "Open")
        animator->Play("Close");
    if (engine::GameObject* game = engine::GameObject::Find("GameDataObject"))
        for (size_t i = 0; i < game->componentCount(); ++i)
            if (auto* owner = dynamic_cast<GameStatusOwner*>(game->GetComponentAt(i)))
                owner->SetGameStatus(GameStatus::Normal);
    RemoveBackground();
    // Tested after the status reset, so a repeated Close sets Normal again but starts no second
    // coroutine.
    if (closing_) return;
    closing_ = true;
    StartCoroutine(RunPopupDestroy());
}

void PopupObject::RemoveBackground() {
    engine::GameObject* background = m_background.Get();
    if (background == nullptr) return;
    if (auto* image = background->GetComponent<engine::Image>()) image->CrossFadeAlpha(0, 0.2f, false);
}

engine::Coroutine PopupObject::RunPopupDestroy() {
    // A destroyTime below the 0.2 s fade would cut the fade short; the default 0.5 leaves 0.3 s to
    // spare.
    co_await engine::WaitSeconds{destroyTime};
    engine::Destroy(m_background.Get());
    engine::Destroy(gameObject());
}

}  // namespace PZMGame
