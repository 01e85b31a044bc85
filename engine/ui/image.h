#pragma once
// Image: a sprite stretched over the RectTransform's rectangle (or a plain
// coloured rectangle with no sprite), optionally filled part way.
//
// Filled + Radial360 draws a pie of fillAmount (0..1) starting at fillOrigin
// and turning clockwise (or counter-clockwise), the way a round time bar
// empties. Horizontal and Vertical fills cut the sprite from the left or the
// bottom.

#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
enum class FillOrigin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    FillOrigin360 fillOrigin = FillOrigin360::Top;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the sprite inside the rectangle

    // Sizes the rectangle to the sprite's pixel size (one pixel per canvas unit).
    void SetNativeSize();

    void Populate(UiDrawContext& context) const override;

    // The drawn area as a polygon in local canvas units (for tests): the
    // fan's outline for a radial fill, the four corners otherwise.
    std::vector<Vec2> FilledOutline() const;

private:
    Rect DrawRect() const;
};

}  // namespace engine
