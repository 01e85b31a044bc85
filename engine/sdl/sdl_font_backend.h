#pragma once
// FontBackend over SDL2_ttf. Bold is TTF_STYLE_BOLD on its own TTF_Font;
// collections (.ttc) open their first face.

#include "engine/render/font.h"

namespace engine::sdl {

class SdlFontBackend : public FontBackend {
public:
    std::unique_ptr<FontFace> Open(const std::string& file, int pixelSize, bool bold) override;
};

}  // namespace engine::sdl
