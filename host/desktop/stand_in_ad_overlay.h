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
// blocks taps to everything below it and removes itself when it ends.

#include <string>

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
    void Update() override;

private:
    void Finish(bool watched);
    bool finished_ = false;
};

// The overlay's name, for tests and the script driver.
inline constexpr const char* kStandInAdObjectName = "StandInAd";

// Builds the overlay at the scene root and starts its countdown.
engine::GameObject* ShowStandInAd(AdKind kind, const std::string& receiver, float seconds);

}  // namespace host
