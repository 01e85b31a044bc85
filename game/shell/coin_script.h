#pragma once
// CoinScript: the label that lists the player's three prop counts.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Label;
}

namespace PZMGame {

class CoinScript : public engine::Component {
public:
    engine::Ref<engine::Label> coinNumberLabel;

    // Rewrites the label from the stored counts (the shop calls it after a reward).
    void RefreshUI();
    // The label's markup for the three counts. The odd closing tags are part
    // of the text: the rich-text reader skips closers with nothing open, so
    // they show nothing.
    static std::string CoinText(int refreshMap, int autoConnect, int useBomb);

protected:
    void Start() override;
    // Rewrites the label when a count changed elsewhere (the shop popup over
    // the home screen pays props while this label stays on screen).
    void Update() override;

private:
    int shown_[3] = {-1, -1, -1};
};

}  // namespace PZMGame
