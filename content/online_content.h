#pragma once
// The online pieces in the scenes: the service objects "NetClient" and
// "AdsManager" (the first of each survives scene loads, later copies remove
// themselves), the "NickName" label the ads manager fills, the policy links'
// LinkOpener, and the shop popup's offers.

#include "content/ui_kit.h"

namespace engine {
class Label;
}

namespace content {

// Installs the shop's content and the game scene's ad hooks; once per Runtime.
void RegisterOnlineContent();

// "NetClient" and "AdsManager" at the scene root.
void MakeOnlineServices();

// The label that shows "用户id:<nickname>" once the player is registered.
engine::Label* MakeNickNameLabel(engine::GameObject* parent, const Place& place, const TextStyle& style);

// Makes a label's links "1" and "2" open the policy pages.
void AttachLinkOpener(engine::Label* label);

}  // namespace content
