#pragma once
// The desktop's stand-in for an ad network: a full-screen overlay, plainly
// marked as a stand-in, that counts down a few seconds of real time.
//
//   watched to the end   posts "onReward" (rewarded) or "interstitialAdShow"
//                        (interstitial), then "adsClose", to the receiver
//   closed early         posts "adsClose" only
//
// The callbacks go through the host message queue, as a phone's would, and
// arrive at the start of the next frame. The overlay survives scene loads,
// blocks taps and the back key (Escape, which closes it early) to everything
// below it, and removes itself when it ends.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "host/desktop_host.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace host {

class StandInAdOverlay : public engine::Component {
public:
    AdKind kind = AdKind::Rewarded;
    std::string receiver;
    float remainingSeconds = 5;
    engine::Ref<engine::Label> countdownLabel;

    // The close button: ends the ad before its reward.
    void CloseEarly();
    bool finished() const { return finished_; }
    // Writes the whole seconds left on the countdown label.
    void ShowRemaining();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Finish(bool watched);
    bool finished_ = false;
    // Takes Escape before any scene component sees it (a phone's back key
    // closes the ad, not the popup under it, whose reward would be lost).
    uint32_t backKeyHook_ = 0;
};

// The overlay's name, for tests and the script driver.
inline constexpr const char* kStandInAdObjectName = "StandInAd";

// The overlay's captions by key ("adTitle", "adRewarded", "adInterstitial",
// "adNote", "adHintRewarded", "adHintInterstitial", "adClose"), in the
// player's language; the host knows no language files, the game supplies them.
using StandInAdCaptions = std::function<std::string(std::string_view key)>;

// Builds the overlay at the scene root and starts its countdown. Without
// captions the keys themselves are shown.
engine::GameObject* ShowStandInAd(AdKind kind, const std::string& receiver, float seconds,
                                  const StandInAdCaptions& captions = {});

}  // namespace host
