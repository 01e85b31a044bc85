#pragma once
// BlockItemCell: a cell picture for a list of tiles. The game keeps it for
// screens that may list tiles in a UI list; nothing uses it yet, and SetCell
// deliberately does nothing.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "logic/board.h"

namespace engine {
class Image;
}

namespace PZMGame {

class BlockItemCell : public engine::Component {
public:
    engine::Ref<engine::Image> m_Icon;

    void SetCell(const BlockInfo& blockInfo) { (void)blockInfo; }
};

}  // namespace PZMGame
