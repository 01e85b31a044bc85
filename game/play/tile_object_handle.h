#pragma once
// The live board keeps each tile's view as a plain 64-bit handle (the logic
// layer knows nothing of scene objects). These two functions pack an engine
// object handle into that number and back; a stale number resolves to null,
// exactly like an ObjectRef whose object is gone.

#include <cstdint>

namespace engine {
class GameObject;
}

namespace PZMGame {

std::uint64_t TileObjectBits(const engine::GameObject* object);  // 0 for null
engine::GameObject* TileObjectFromBits(std::uint64_t bits);

}  // namespace PZMGame
