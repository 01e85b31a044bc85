/*
 * Compares pointers to settle which component stays; the winner is not recorded here, so the
 * caller must store it when true comes back.
 */
#include "game/common/single_service.h"

#include "engine/core/component.h"
#include "engine/core/objects.h"

namespace PZMGame {

bool KeepFirstService(const engine::Component* current, engine::Component& self, bool immediately) {
    if (current != nullptr && current != &self) {
        if (immediately)
            engine::DestroyImmediate(self.gameObject());
        else
            engine::Destroy(self.gameObject());
        return false;
    }
    engine::DontDestroyOnLoad(self.gameObject());
    return true;
}

}  // namespace PZMGame
