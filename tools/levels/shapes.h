#pragma once
// The drawings the levels are made of: an outline (heart, ring, letter ...)
// and a texture of holes or gaps cut into it. Holes and gaps are what makes a
// large board playable: a tile walled in on four sides joins nothing until its
// neighbours go, and an open texture gives every tile a way out.

#include <span>
#include <string>

#include "tools/levels/tile_mask.h"

namespace PZMTools {

enum class Outline {
    Frame,
    Block,
    Plus,
    Diamond,
    Window,
    Hourglass,
    Pyramid,
    Ring,
    Heart,
    LetterP,
    Disc,
    Saltire,
    Arrow,
    Spiral,
    Hexagon,
    Moon,
    Target,
    LetterZ,
    House,
    Star,
    Butterfly,
    Chevrons,
    LetterM,
    Sash,
    Smile,
    Octagon,
    Castle,
    Shield,
    Crown,
    Barrel,
};

// Textures from closed to open; the order is also how much each one breaks up
// the outline's look, so a design prefers the earlier of two that play alike.
enum class Texture {
    Solid,
    FewHoles,
    SparseHoles,
    RowGaps,
    ColumnGaps,
    Islands,
    Diagonals,
    CheckerHoles,
    Stripes,
    Columns,
    Checker,
    Dots,
};

struct ShapeDesign {
    Outline outline;
    Texture texture;
    friend bool operator==(const ShapeDesign&, const ShapeDesign&) = default;
};

std::span<const Texture> AllTextures();

// How far a texture breaks up its outline: 0 for solid, higher for busier ones.
int TextureBusyness(Texture texture);

// "heart", "heart with checker holes", ...
std::string DesignName(ShapeDesign design);

// The design drawn on a cols x rows grid, untrimmed, with whatever tile count
// it comes to. Outlines are mirror-symmetric left to right except the letters
// and the sash, and textures are laid out from the edges inwards so that they
// keep that symmetry.
TileMask DrawDesign(ShapeDesign design, int cols, int rows);

// False for the outlines drawn with thin strokes (letters, frame, spiral ...):
// they leave every tile near open space already, and holes would only make
// them unreadable.
bool TakesTextures(Outline outline);

// The smallest grid on which the outline still reads as itself.
int MinColumns(Outline outline);
int MinRows(Outline outline);

}  // namespace PZMTools
