/*
 * Stores a frame's device requests in order and compares single requests between frames. Each Add
 * method takes a slot through Next and fills the fields its kind uses, while the record tracks the
 * clip so that triangles carry the one they were drawn under. Slots survive Clear(), which only
 * resets the count, so vertex and index storage is reused from frame to frame.
 */
#include "engine/render/draw_record.h"

#include <cstring>

namespace engine {

namespace {

// Eight floats with no padding: stray padding bytes would make equal vertices compare as
// different.
static_assert(sizeof(Vertex) == 8 * sizeof(float), "vertices compare as plain bytes");

template <class T>
bool SameBytes(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

}  // namespace

bool DrawCommand::SameAs(const DrawCommand& other) const {
    if (kind != other.kind) return false;
    switch (kind) {
        case Kind::Clear:
            return clear == other.clear;
        case Kind::Clip:
            return clip == other.clip;
        case Kind::Triangles:
            // The cheap fields come first, so the vertex and index bytes are read only when
            // texture and clip already match.
            return textureId == other.textureId && textureVersion == other.textureVersion && clip == other.clip &&
                   SameBytes(vertices, other.vertices) && SameBytes(indices, other.indices);
    }
    return false;
}

// A reused slot keeps old values in fields of other kinds, which SameAs ignores. The reference
// lasts only until a later call grows the vector.
DrawCommand& DrawRecord::Next(DrawCommand::Kind kind) {
    if (size_ == commands_.size()) commands_.emplace_back();
    DrawCommand& command = commands_[size_++];
    command.kind = kind;
    return command;
}

const DrawCommand& DrawRecord::AddClear(Color color) {
    DrawCommand& command = Next(DrawCommand::Kind::Clear);
    command.clear = color;
    clip_.reset();  // a frame starts unclipped
    return command;
}

const DrawCommand& DrawRecord::AddTriangles(const Texture* texture, uint64_t id, uint32_t version,
                                            std::span<const Vertex> vertices, std::span<const int> indices) {
    DrawCommand& command = Next(DrawCommand::Kind::Triangles);
    command.texture = texture;
    command.textureId = id;
    command.textureVersion = version;
    command.vertices.assign(vertices.begin(), vertices.end());
    command.indices.assign(indices.begin(), indices.end());
    command.clip = clip_;
    return command;
}

const DrawCommand& DrawRecord::AddClip(std::optional<PixelRect> clip) {
    DrawCommand& command = Next(DrawCommand::Kind::Clip);
    command.clip = clip;
    clip_ = clip;
    return command;
}

std::optional<PixelRect> DrawRecord::ClipAfter(size_t count) const {
    // Walks back from command count - 1; the nearest clip or clear decides. `count` must not
    // exceed size(), since slots beyond it hold an earlier frame's commands. For Clear, Clip A,
    // Triangles, a count of 3 gives A and a count of 1 gives no clip.
    for (size_t i = count; i-- > 0;) {
        if (commands_[i].kind == DrawCommand::Kind::Clip) return commands_[i].clip;
        if (commands_[i].kind == DrawCommand::Kind::Clear) return std::nullopt;  // a frame starts unclipped
    }
    return std::nullopt;
}

}  // namespace engine
