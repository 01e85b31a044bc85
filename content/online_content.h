#pragma once
// The online pieces in the scenes: the service objects "NetClient" and
// "AdsManager" (the first of each survives scene loads, later copies remove
// themselves), the "NickName" label the ads manager fills, the policy links'
// LinkOpener, and the shop popup's offers.

#include <string_view>

#include "content/ui_kit.h"

namespace engine {
class Label;
}

namespace content {

// Gives a shop popup its GameShop and the three offers, in its "Content".
void InstallShop(engine::GameObject& popup);

// "NetClient" and "AdsManager" at the scene root.
void MakeOnlineServices();

// The label "NickName", which shows the player's nickname in the text
// "nickname" once the player is registered.
engine::Label* MakeNickNameLabel(engine::GameObject* parent, const Place& place, const TextStyle& style);

// Makes a label's links "1" and "2" open the policy pages.
void AttachLinkOpener(engine::Label* label);

// The label "PolicyLinks": the user agreement (link "1") and the privacy
// policy (link "2") in the device language, apart by `separator`, each in
// the colour `colour` (hex digits) when one is given; tapped, they open
// their pages.
engine::Label* MakePolicyLinks(engine::GameObject* parent, const Place& place, const TextStyle& style,
                               std::string_view separator, std::string_view colour = {});

}  // namespace content
