#pragma once
// SuspendPopupObject: the pause popup's texts — how often this level has been
// paused (counted from 1 at each level start) and the localised captions.

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {
class Label;
}

namespace PZMGame {

class SuspendPopupObject : public engine::Component {
public:
    engine::Ref<engine::Label> suspendNumLabel;
    engine::Ref<engine::Label> suspendBgNumLabel;
    engine::Ref<engine::Label> titleLabel;
    engine::Ref<engine::Label> continueLabel;

protected:
    void Start() override;
};

}  // namespace PZMGame
