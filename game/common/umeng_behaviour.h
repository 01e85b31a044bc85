#pragma once
// UmengBehaviour: marks a screen for page-view analytics by its pageName.
// Nothing is reported in this build, so it does nothing when created or
// destroyed.

#include <string>

#include "game/common/base_behaviour.h"

class UmengBehaviour : public BaseBehaviour {
public:
    std::string pageName;  // the screen's name in the analytics reports
};
