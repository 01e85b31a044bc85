#pragma once
// FontBackend over SDL2_ttf. Bold is TTF_STYLE_BOLD on its own TTF_Font;
// collections (.ttc) open their first face. A small file (the shipped
// subset) is read into memory once and every size and style is opened from
// those bytes; a large one (the system font, a fallback) is read from disk as
// glyphs are wanted.

#include <map>
#include <memory>
#include <string>

#include "engine/render/font.h"

namespace engine::sdl {

class SdlFontBackend : public FontBackend {
public:
    std::unique_ptr<FontFace> Open(const std::string& file, int pixelSize, bool bold) override;

private:
    // nullptr when the file is too large to hold or cannot be read whole.
    std::shared_ptr<const std::string> BytesOf(const std::string& file);

    std::map<std::string, std::shared_ptr<const std::string>> bytes_;
};

}  // namespace engine::sdl
