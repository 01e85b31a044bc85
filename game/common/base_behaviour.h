#pragma once
// BaseBehaviour: the base of components that may report analytics (the ads
// manager among them). The desktop and this build send no analytics, so the
// hooks do nothing; they stay so an analytics build can fill them in one place.

#include <string_view>

#include "engine/core/component.h"

class BaseBehaviour : public engine::Component {
public:
    virtual void BeginPageViewLog(std::string_view pageName) { (void)pageName; }
    virtual void EndPageViewLog(std::string_view pageName) { (void)pageName; }
    virtual void uMengEvent(std::string_view eventName, std::string_view label) {
        (void)eventName;
        (void)label;
    }
};
