#pragma once
// A frame as the list of what the device was asked to do: the clear, each
// batch of triangles (with the texture's identity and version and the clip it
// is drawn under) and each clip change. A pixel that only requests alike in
// both frames cover, in the same order, is the same in both frames, which is
// what lets a device redraw only where two frames differ.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

struct DrawCommand {
    enum class Kind : uint8_t { Clear, Triangles, Clip };

    Kind kind = Kind::Clear;
    Color clear;                                 // Clear
    const Texture* texture = nullptr;            // Triangles; valid within its frame only
    uint64_t textureId = 0;                      // 0: untextured
    uint32_t textureVersion = 0;
    std::vector<Vertex> vertices;                // Triangles
    std::vector<int> indices;
    std::optional<PixelRect> clip;               // Clip; for Triangles, the clip they are drawn under

    // Same request, so the same pixels (the texture pointer is not compared:
    // the id is never reused, the version tells edits apart).
    bool SameAs(const DrawCommand& other) const;
};

class DrawRecord {
public:
    void Clear() {
        size_ = 0;
        clip_.reset();
    }
    // Appends a command, reusing the storage of an earlier frame's.
    const DrawCommand& AddClear(Color color);
    const DrawCommand& AddTriangles(const Texture* texture, uint64_t id, uint32_t version,
                                    std::span<const Vertex> vertices, std::span<const int> indices);
    const DrawCommand& AddClip(std::optional<PixelRect> clip);

    size_t size() const { return size_; }
    const DrawCommand& operator[](size_t i) const { return commands_[i]; }
    // The clip in force after the first `count` commands.
    std::optional<PixelRect> ClipAfter(size_t count) const;

private:
    DrawCommand& Next(DrawCommand::Kind kind);

    std::vector<DrawCommand> commands_;  // the first size_ are this frame's
    size_t size_ = 0;
    std::optional<PixelRect> clip_;      // in force after the last command
};

}  // namespace engine
