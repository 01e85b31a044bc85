// The service objects, the nickname label, the policy links and the shop's
// three offers: a video for a reshuffle, a video for an automatic match and
// an interstitial for a bomb.
#include "content/online_content.h"

#include <string>

#include "content/shell_popups.h"
#include "engine/core/objects.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/common/screen_texts.h"
#include "game/online/ads_manager.h"
#include "game/online/game_shop.h"
#include "game/online/link_opener.h"
#include "game/online/net_client.h"

namespace content {

namespace {

using screen_texts::Text;

// One offer row: the prop's "Icon", its name and the "Button" that asks for the ad.
engine::GameObject* MakeOffer(engine::GameObject* content, const char* name, float y, const char* icon,
                              const char* captionKey, void (PZMGame::GameShop::*offer)(),
                              PZMGame::GameShop* shop) {
    engine::GameObject* row = MakeNode(content, name, Place::At({0.5f, 1}, {0, y}, {780, 200}));
    MakeImage(row, "Icon", icon, Place::At({0, 0.5f}, {100, 0}, {150, 150}));
    // Between the icon and the button, one line ("Auto match" included).
    MakeLabel(row, "Name", Text(captionKey), Place::At({0, 0.5f}, {305, 0}, {250, 80}), {40, palette::kInk, true});
    engine::Button* button = MakeCaptionButton(row, "Button", "Images/UI/Buttons/WideOrange",
                                               Place::At({1, 0.5f}, {-170, 0}, {340, 120}), Text("shopWatchVideo"), 34);
    MakeImage(button->gameObject(), "VideoBadge", "Images/UI/Props/VideoBadge", Place::At({0, 1}, {10, -10}, {60, 60}));
    engine::Ref<PZMGame::GameShop> target(shop);
    button->onClick.AddListener([target, offer] {
        if (PZMGame::GameShop* live = target.Get()) (live->*offer)();
    });
    return row;
}

}  // namespace

// Fills a shop popup: puts a GameShop on its root, then adds the offer rows, whose buttons call
// back into that same component. The component must exist first because every row takes a pointer
// to it.
void InstallShop(engine::GameObject& popup) {
    auto* shop = popup.AddComponent<PZMGame::GameShop>();
    shop->coinObj = &popup;  // the popup's root carries the prop-count label
    engine::GameObject* content = popup.FindChild("Content");
    // A popup without a "Content" child still gets its offers, placed directly on the root.
    if (content == nullptr) content = &popup;
    // Rows are 200 high and their centres 230 apart (-110, -340, -570), which leaves gaps of 30.
    // The first row covers 10 to 210 below the top of the content.
    shop->viewVideoObj = MakeOffer(content, "RefreshMapOffer", -110, "Images/UI/Props/IconReshuffle", "shopReshuffle",
                                   &PZMGame::GameShop::ShowRewardVideoAdsForRefreshMap, shop);
    MakeOffer(content, "AutoConnectOffer", -340, "Images/UI/Props/IconAutoMatch", "shopAutoMatch",
              &PZMGame::GameShop::ShowRewardVideoAdsForAutoConnect, shop);
    shop->viewInterstitialObj = MakeOffer(content, "BombOffer", -570, "Images/UI/Props/IconBomb", "shopBomb",
                                          &PZMGame::GameShop::ShowRewardVideoAdsForUseBom, shop);
}

void MakeOnlineServices() {
    // Does not look for existing objects. The home and level scenes both call this, so it counts
    // on the components to drop surplus copies.
    engine::CreateObject("NetClient")->AddComponent<NetClient>();
    engine::CreateObject("AdsManager")->AddComponent<AdsManager>();
}

engine::Label* MakeNickNameLabel(engine::GameObject* parent, const Place& place, const TextStyle& style) {
    // Starts empty, and nothing here passes the label on to the ads manager, so the object name is
    // what links the two and has to stay as it is.
    return MakeLabel(parent, "NickName", "", place, style);
}

void AttachLinkOpener(engine::Label* label) {
    if (label == nullptr) return;
    // Links can only react if the label takes part in tap detection, so this is switched on here
    // whatever the caller set.
    label->raycastTarget = true;
    label->gameObject()->AddComponent<LinkOpener>()->text = label;
}

engine::Label* MakePolicyLinks(engine::GameObject* parent, const Place& place, const TextStyle& style,
                               std::string_view separator, std::string_view colour) {
    const std::string open = colour.empty() ? "" : "<#" + std::string(colour) + ">";
    const std::string close = colour.empty() ? "" : "</color>";
    const auto link = [&](const char* id, const std::string& text) {
        return "<link=\"" + std::string(id) + "\">" + open + text + close + "</link>";
    };
    // Looked up one after the other: each look-up asks the host and logs, and
    // in one expression their order would be the compiler's choice.
    const std::string agreement = Text("homeUserAgreement");
    const std::string privacy = Text("homePrivacyPolicy");
    const std::string text = link("1", agreement) + std::string(separator) + link("2", privacy);
    engine::Label* links = MakeLabel(parent, "PolicyLinks", text, place, style);
    AttachLinkOpener(links);
    return links;
}

}  // namespace content
