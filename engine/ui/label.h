#pragma once
// Label: rich text inside the RectTransform's rectangle.
//
// `text` takes the markup of rich_text.h ("<#4943ad>刷新地图:</color>...").
// fontSize is in canvas units; glyphs are rasterised at the size they take
// on screen (fontSize times the canvas scale) and scaled with the object,
// so a popup scaling in does not re-rasterise every frame. Bold comes from
// `bold` or from <b> markup. Colours from markup replace `color` (their
// alpha times the label's); text outside colour tags uses `color`.
//
// Links: FindIntersectingLink(screenPoint, camera) returns the index of the
// link under a screen point (the boxes of the last layout), or -1;
// linkId(index) its id ("1" for <link="1">).

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Font;

class Label : public Graphic {
public:
    std::string text;
    float fontSize = 36;
    bool bold = false;
    bool wordWrap = true;
    TextAlignment alignment = TextAlignment::Center;
    float lineSpacing = 0;           // canvas units added between lines
    std::shared_ptr<Font> font;      // nullptr: Font::Default()

    int FindIntersectingLink(Vec2 screenPoint, const Camera* camera = nullptr) const;
    std::string linkId(int index) const;
    const std::vector<std::string>& linkIds() const;
    // Plain text without markup.
    std::string plainText() const;

    // Size the text takes without wrapping, in canvas units.
    Vec2 preferredSize() const;
    // Lines of the current layout.
    int lineCount() const;

    void Populate(UiDrawContext& context) const override;

private:
    struct Cache {
        std::string text;
        RichText parsed;
        bool parsedValid = false;
        // Layout key.
        float boxWidth = -1, boxHeight = -1, fontSize = -1, lineSpacing = 0;
        int pixelSize = -1;
        bool bold = false, wrap = false;
        TextAlignment alignment = TextAlignment::Center;
        const Font* font = nullptr;
        TextLayout layout;
        float unitsPerPixel = 1;  // canvas units per font pixel
        bool layoutValid = false;
    };
    const RichText& Parsed() const;
    const Cache& LaidOut(float pixelsPerCanvasUnit, bool wrapOverride = true) const;
    float CanvasScale() const;

    mutable Cache cache_;
};

}  // namespace engine
