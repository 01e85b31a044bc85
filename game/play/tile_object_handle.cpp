/*
 * Packs an object handle into one number, generation in the upper 32 bits and index in the lower,
 * and looks the object up again: generation 2 with index 5 becomes 0x200000005.
 */
#include "game/play/tile_object_handle.h"

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace PZMGame {

std::uint64_t TileObjectBits(const engine::GameObject* object) {
    if (object == nullptr) return 0;
    const auto id = object->handleId();
    // The cast comes first because shifting a 32-bit value by 32 is undefined.
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

engine::GameObject* TileObjectFromBits(std::uint64_t bits) {
    if (bits == 0) return nullptr;
    engine::detail::HandleTable::Id id;
    id.index = static_cast<std::uint32_t>(bits & 0xffffffffu);
    id.generation = static_cast<std::uint32_t>(bits >> 32);
    return static_cast<engine::GameObject*>(engine::detail::HandleTable::Instance().Resolve(id));
}

}  // namespace PZMGame
