/*
 * Turns a click on a label's link into an "address,title" string for the ads manager.
 * OnPointerClick finds the link under the pointer, and UrlInfoForLink builds the string from the
 * current settings at each click, so changed addresses apply from the next click.
 */
#include "game/online/link_opener.h"

#include "base/log.h"
#include "engine/render/camera.h"
#include "engine/ui/label.h"
#include "game/online/ads_manager.h"
#include "game/online/online_settings.h"

std::string LinkOpener::UrlInfoForLink(const std::string& linkId) {
    const net::NetSettings& settings = online::CurrentNetSettings();
    if (linkId == "1") return settings.userAgreementUrl + ",用户协议";
    if (linkId == "2") return settings.privacyPolicyUrl + ",隐私政策";
    return {};
}

void LinkOpener::OnPointerClick(const engine::PointerEventData& eventData) {
    const engine::Label* label = text.Get();
    if (label == nullptr) return;
    const int linkIndex = label->FindIntersectingLink(eventData.position, engine::Camera::main());
    base::DebugLog(std::to_string(linkIndex));
    // A negative index means the click hit no link, so there is no id to look up.
    if (linkIndex < 0) return;
    const std::string linkId = label->linkId(linkIndex);
    base::DebugLog(linkId);
    const std::string urlInfo = UrlInfoForLink(linkId);
    if (urlInfo.empty()) return;
    if (AdsManager* ads = AdsManager::Shared())
        ads->OpenUrl(urlInfo);
    else
        base::DebugLog("LinkOpener: no AdsManager in the scene, the page is not opened");
}
