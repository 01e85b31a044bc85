#pragma once
// GameExchange: the exchange popup the game scene opens when a prop has run
// out. Its watch-ad button asks for an ad (the bomb is paid by an
// interstitial, the other props by a rewarded video); after the reward or
// shown callback and then "adsClose", the prop count grows by one, the view
// is reported, the game scene is told through exchangeAction, and the popup
// closes. "adsClose" alone grants nothing and leaves the popup open.
//
// Starts by renaming its object "GameExchange" so the host can address it.

#include <functional>
#include <string>

#include "engine/core/handle.h"
#include "game/common/ad_receiver.h"
#include "logic/board.h"

namespace engine {
class Label;
}

namespace PZMGame {

class GameExchange : public AdReceiver {
public:
    GameExchange() : AdReceiver(true) {}

    using ExchangeAction = std::function<void(GamePropStatus type)>;

    engine::Ref<engine::Label> noticeLabel;
    GamePropStatus type = GamePropStatus::GamePropNone;

    // The offer text for the prop; GamePropNone keeps the label's text.
    void updateContentTextLabel(GamePropStatus propType);
    void AddListener(ExchangeAction call);
    void ShowRewardAds();


protected:
    void Start() override;
    void AdWatched() override;

private:
    ExchangeAction exchangeAction;
};

// The enumerator's own name ("GamePropBomb"), for log lines.
const char* GamePropStatusName(GamePropStatus type);

}  // namespace PZMGame
