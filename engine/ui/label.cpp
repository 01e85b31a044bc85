/*
 * Parses rich text, lays it out in font pixels and draws one quad per glyph. Drawing, link tests
 * and measuring all go through LaidOut, which keeps a single cached layout and rebuilds it when an
 * input changes. Layout coordinates start at the box's top left corner with y down, in pixels;
 * unitsPerPixel converts them to canvas units. The cache changes inside const methods, so a
 * returned reference shows whatever the latest call produced.
 */
#include "engine/ui/label.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/world_transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

const RichText& Label::Parsed() const {
    // The flag forces the first parse whatever the cached text holds.
    if (!cache_.parsedValid || cache_.text != text) {
        cache_.text = text;
        cache_.parsed = ParseRichText(text);
        cache_.parsedValid = true;
        // Placed glyphs refer to spans of the parsed text by index, so the old layout can't
        // outlive the old parse.
        cache_.layoutValid = false;
    }
    return cache_.parsed;
}

float Label::CanvasScale() const {
    const Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

const Label::Cache& Label::LaidOut(float pixelsPerCanvasUnit, bool wrapOverride) const {
    // Must run before the cache test below, since new text clears layoutValid.
    const RichText& parsed = Parsed();
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    // Glyphs are rasterised at a whole pixel size of at least 1: fontSize 36 at scale 0.7 is 25.2,
    // rounded to 25.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerCanvasUnit)));
    Font* f = font ? font.get() : Font::Default().get();
    const bool wrap = wordWrap && wrapOverride;
    Cache& c = cache_;
    // Anything new that affects the layout has to be added to this comparison and to the
    // assignments below, or stale text is drawn. The box position is left out because glyphs are
    // placed relative to the box.
    if (c.layoutValid && c.boxWidth == r.width && c.boxHeight == r.height && c.fontSize == fontSize &&
        c.pixelSize == pixelSize && c.bold == bold && c.wrap == wrap && c.alignment == alignment &&
        c.font == f && c.lineSpacing == lineSpacing) {
        return c;
    }
    c.boxWidth = r.width, c.boxHeight = r.height, c.fontSize = fontSize, c.pixelSize = pixelSize;
    c.bold = bold, c.wrap = wrap, c.alignment = alignment, c.font = f, c.lineSpacing = lineSpacing;
    // Makes up for the rounding: 36 / 25 = 1.44 units per pixel, so the text keeps its intended
    // size.
    c.unitsPerPixel = fontSize > 0 ? fontSize / static_cast<float>(pixelSize) : 1;
    c.layout = {};
    // Set before the atlas is requested, so a missing font or atlas is remembered as an empty
    // layout until an input changes.
    c.layoutValid = true;
    FontAtlas* regular = f ? f->Atlas(pixelSize, false) : nullptr;
    if (regular == nullptr) return c;
    FontAtlas* boldAtlas = f->Atlas(pixelSize, true);
    TextLayoutInput in;
    in.text = &parsed;
    in.regular = regular;
    in.bold = boldAtlas ? boldAtlas : regular;
    in.allBold = bold;
    // The layout works in pixels, so a box 360 units wide becomes 360 / 1.44 = 250.
    in.boxWidth = r.width / c.unitsPerPixel;
    in.boxHeight = r.height / c.unitsPerPixel;
    in.wrap = wrap;
    in.alignment = alignment;
    in.extraLineSpacing = lineSpacing / c.unitsPerPixel;
    c.layout = LayoutText(in);
    return c;
}

void Label::Populate(UiDrawContext& context) const {
    const Color base = drawColor();
    if (base.a <= 0 || text.empty()) return;
    const Cache& c = LaidOut(context.pixelsPerCanvasUnit);
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const WorldTransform t(*gameObject());
    const float k = c.unitsPerPixel;
    auto map = [&](float px, float py) {
        // Flips y, as the layout runs down from the top edge while local space runs up.
        const Vec3 world = t.Apply(r.x + px * k, r.yMax() - py * k);
        return context.view.Map(world.x, world.y);
    };
    for (const PlacedGlyph& g : c.layout.glyphs) {
        const RichTextSpan& span = c.parsed.spans[static_cast<size_t>(g.span)];
        Color col = base;
        // A span's colour replaces the label's colour along with its tints, but its alpha is still
        // multiplied by the label's, so coloured words fade with the rest.
        if (span.color) col = {span.color->r, span.color->g, span.color->b, span.color->a * base.a};
        const float w = static_cast<float>(g.glyph->width);
        const float h = static_cast<float>(g.glyph->height);
        const Vertex quad[4] = {
            {map(g.x, g.y + h), col, {g.glyph->u0, g.glyph->v1}},
            {map(g.x, g.y), col, {g.glyph->u0, g.glyph->v0}},
            {map(g.x + w, g.y), col, {g.glyph->u1, g.glyph->v0}},
            {map(g.x + w, g.y + h), col, {g.glyph->u1, g.glyph->v1}},
        };
        context.batch.AddQuad(g.glyph->texture, quad);
    }
}

int Label::FindIntersectingLink(Vec2 screenPoint, const Camera* camera) const {
    if (camera == nullptr) camera = Camera::main();
    if (camera == nullptr || gameObject() == nullptr) return -1;
    // Uses the canvas scale so that the link boxes match the text as drawn on that canvas.
    const Cache& c = LaidOut(CanvasScale());
    const RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const WorldTransform t(*gameObject());
    if (std::fabs(t.scale.x) < 1e-9f || std::fabs(t.scale.y) < 1e-9f) return -1;
    const Vec2 local = t.Inverse(camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0}));
    // Reverses the mapping in Populate, from local units back to layout pixels.
    const float px = (local.x - r.x) / c.unitsPerPixel;
    const float py = (r.yMax() - local.y) / c.unitsPerPixel;
    for (const LinkBox& box : c.layout.links) {
        if (px >= box.x && px <= box.x + box.width && py >= box.y && py <= box.y + box.height) return box.link;
    }
    return -1;
}

std::string Label::linkId(int index) const {
    const auto& ids = linkIds();
    // Out-of-range indices give an empty string, so the -1 from FindIntersectingLink can be passed
    // straight in.
    return index >= 0 && index < static_cast<int>(ids.size()) ? ids[static_cast<size_t>(index)] : std::string{};
}

const std::vector<std::string>& Label::linkIds() const { return Parsed().linkIds; }

std::string Label::plainText() const { return Parsed().plainTextUtf8(); }

Vec2 Label::preferredSize() const {
    const Cache& c = LaidOut(CanvasScale(), false);
    // Copied before the next call, because c refers to the shared cache and that call may replace
    // the unwrapped layout.
    const Vec2 size{c.layout.width * c.unitsPerPixel, c.layout.height * c.unitsPerPixel};
    LaidOut(CanvasScale());  // leave the cache as drawn
    return size;
}

// Counts lines as wrapped in the current rectangle, so the number can change when the box is
// resized.
int Label::lineCount() const { return LaidOut(CanvasScale()).layout.lineCount; }

}  // namespace engine
