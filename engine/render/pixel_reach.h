#pragma once
// Rectangles of the output, and where drawing some triangles can change
// pixels. The software device skips a request that reaches no pixel, and the
// draw batch reads a picture only for calls that reach one: both ask here, so
// they agree.

#include <cstdint>
#include <optional>
#include <span>

#include "engine/render/render_device.h"

namespace engine {

[[nodiscard]] std::optional<PixelRect> Intersection(const PixelRect& a, const PixelRect& b);
[[nodiscard]] PixelRect Union(const PixelRect& a, const PixelRect& b);
[[nodiscard]] inline int64_t Area(const PixelRect& r) { return static_cast<int64_t>(r.width) * r.height; }

// The triangles' bounds, widened by the pixel or two rasterizers round
// corners by, within `clip` (if any) and the screen; nullopt when that is
// empty.
[[nodiscard]] std::optional<PixelRect> Reach(std::span<const Vertex> vertices, const std::optional<PixelRect>& clip,
                                             const PixelRect& screen);

}  // namespace engine
