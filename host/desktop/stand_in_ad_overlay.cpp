/*
 * Builds a full-screen countdown panel in code and runs it until the time is up or the player
 * leaves. ShowStandInAd creates the object tree, fills in the component's fields and draws the
 * first number; after that Update counts down, while the close button and Escape lead to
 * CloseEarly. Both endings meet in Finish, which queues the result messages and destroys the root
 * object. The finished_ flag lets only the first ending through.
 */
#include "host/desktop/stand_in_ad_overlay.h"

#include <cmath>

#include "base/log.h"
#include "engine/core/host_messages.h"
#include "engine/core/input.h"
#include "engine/core/objects.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace host {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Anchors are fractions of the parent. With equal anchors, size is the node's own size; with
// anchors spread from 0 to 1 it is added to the parent's, which is why the shade fills the screen
// with a size of zero.
GameObject* Node(GameObject* parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    GameObject* node = engine::CreateObject(name);
    if (parent != nullptr) node->SetParent(parent, false);
    engine::RectTransform* rect = engine::EnsureRectTransform(node);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return node;
}

GameObject* Centred(GameObject* parent, const char* name, Vec2 position, Vec2 size) {
    return Node(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
}

engine::Image* Plate(GameObject* node, Color color, bool catchesTaps) {
    auto* image = node->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = catchesTaps;
    return image;
}

// Labels never take taps, so a tap on the close button's caption lands on the plate behind it.
engine::Label* Text(GameObject* node, const std::string& text, float size, Color color, bool bold) {
    auto* label = node->AddComponent<engine::Label>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->bold = bold;
    label->raycastTarget = false;
    return label;
}

const Color kInk = Color::FromBytes(240, 240, 250);
const Color kMuted = Color::FromBytes(180, 186, 210);

}  // namespace

void StandInAdOverlay::Start() {
    // The hook captures this, so it must not outlive the component; OnDestroy removes it by the id
    // kept here.
    backKeyHook_ = engine::Runtime::Current().AddPreUpdateHook([this] {
        if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
        engine::Input::ConsumeKey(engine::Key::Escape);
        CloseEarly();
    });
}

void StandInAdOverlay::OnDestroy() {
    // The id is still 0 when Start never ran, and the runtime may already be gone when the object
    // is destroyed at shutdown.
    if (backKeyHook_ == 0) return;
    if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull()) runtime->RemoveHook(backKeyHook_);
}

void StandInAdOverlay::Update() {
    if (finished_) return;
    // Unscaled time keeps the countdown running while the game's time scale is zero. A frame that
    // oversteps still counts as watched: 0.01 s left less a 0.016 s frame gives -0.006.
    remainingSeconds -= engine::Time::unscaledDeltaTime();
    if (remainingSeconds <= 0) {
        Finish(true);
        return;
    }
    ShowRemaining();
}

// Rounds up, so 4.2 s reads 5 and 0.3 s reads 1. Update finishes the ad at zero before it gets
// here, so it never draws a 0.
void StandInAdOverlay::ShowRemaining() {
    if (engine::Label* label = countdownLabel.Get())
        label->text = std::to_string(static_cast<int>(std::ceil(remainingSeconds)));
}

void StandInAdOverlay::CloseEarly() {
    if (!finished_) Finish(false);
}

void StandInAdOverlay::Finish(bool watched) {
    // Set before anything else, so a later Update or CloseEarly cannot post a second adsClose.
    finished_ = true;
    if (watched)
        engine::HostMessages::Post(receiver, kind == AdKind::Rewarded ? "onReward" : "interstitialAdShow");
    engine::HostMessages::Post(receiver, "adsClose");
    base::DebugLog(std::string("desktop host: stand-in ad ") + (watched ? "watched" : "closed early") + " for " +
                   receiver);
    // The component sits on the root, so the shade, panel and button go with it.
    engine::Destroy(gameObject());
}

GameObject* ShowStandInAd(AdKind kind, const std::string& receiver, float seconds,
                          const StandInAdCaptions& captions) {
    const auto caption = [&captions](std::string_view key) {
        return captions ? captions(key) : std::string(key);
    };
    GameObject* root = engine::CreateObject(kStandInAdObjectName);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->renderMode = engine::CanvasRenderMode::Overlay;
    canvas->sortingOrder = 2000;  // over popups and toasts
    canvas->matchWidthOrHeight = 0.5f;
    // A scene load would otherwise destroy the overlay in mid-countdown, and the receiver would
    // never get its adsClose.
    engine::DontDestroyOnLoad(root);

    // The shade takes every tap, so nothing below can be played meanwhile.
    Plate(Node(root, "Shade", {0, 0}, {1, 1}, {0, 0}, {0, 0}), Color(0.04f, 0.04f, 0.08f, 0.94f), true);
    // Children are placed from the panel's centre with y up: its top edge is at 550, so the title
    // at 440 sits near the top and the close button at -380 near the bottom.
    GameObject* panel = Centred(root, "Panel", {0, 0}, {900, 1100});
    Plate(panel, Color::FromBytes(44, 48, 72), false);
    Text(Centred(panel, "Title", {0, 440}, {820, 90}), caption("adTitle"), 62, kInk, true);
    Text(Centred(panel, "Kind", {0, 350}, {820, 70}),
         caption(kind == AdKind::Rewarded ? "adRewarded" : "adInterstitial"), 44, kMuted, false);
    Text(Centred(panel, "Note", {0, 230}, {820, 130}), caption("adNote"), 36, kMuted, false);

    // Start reads none of the fields set below, so it does not matter whether it runs before or
    // after them.
    auto* overlay = root->AddComponent<StandInAdOverlay>();
    overlay->kind = kind;
    overlay->receiver = receiver;
    overlay->remainingSeconds = seconds;
    overlay->countdownLabel = Text(Centred(panel, "Countdown", {0, 10}, {400, 240}), "", 200, kInk, true);
    overlay->ShowRemaining();
    Text(Centred(panel, "Hint", {0, -170}, {820, 110}),
         caption(kind == AdKind::Rewarded ? "adHintRewarded" : "adHintInterstitial"),
         38, kMuted, false);

    GameObject* close = Centred(panel, "CloseBtn", {0, -380}, {520, 140});
    Plate(close, Color::FromBytes(150, 60, 70), true);
    Text(Centred(close, "Text", {0, 0}, {500, 120}), caption("adClose"), 46, kInk, true);
    auto* button = close->AddComponent<engine::Button>();
    // The listener holds a checked handle instead of a raw pointer, so a click after the overlay
    // is gone does nothing.
    engine::Ref<StandInAdOverlay> target(overlay);
    button->onClick.AddListener([target] {
        if (StandInAdOverlay* live = target.Get()) live->CloseEarly();
    });
    base::DebugLog("desktop host: stand-in ad shown for " + receiver);
    return root;
}

}  // namespace host
