#pragma once
// LinkOpener: on a rich-text label carrying the links "1" (user agreement)
// and "2" (privacy policy); a click on a link opens its page through the ads
// manager's OpenUrl as "address,title". Other clicks only log.

#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_events.h"

namespace engine {
class Label;
}

class LinkOpener : public engine::Component, public engine::IPointerClickHandler {
public:
    engine::Ref<engine::Label> text;

    void OnPointerClick(const engine::PointerEventData& eventData) override;

    // What OpenUrl gets for a link id; empty for ids other than "1" and "2".
    static std::string UrlInfoForLink(const std::string& linkId);
};
