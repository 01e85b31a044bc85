/*
 * Turns an outline and a texture into a grid of tiles. DrawDesign visits each cell, asks InOutline
 * whether the outline covers it and TextureHole whether the texture cuts it away, and keeps the
 * tile only when the first says yes and the second no. The spiral is the exception: it can't be
 * decided cell by cell, so DrawSpiral walks it into a mask first and the same loop then reads that
 * mask. Both tests get their geometry from Cell, in whole cells from the edges or in unit-square
 * coordinates, so one formula serves every grid size. The functions keep no state between calls.
 */
#include "tools/levels/shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string_view>

namespace PZMTools {
namespace {

// Listed by hand in the order of the enum, along with its size: a texture added to the enum is not
// offered by AllTextures until it is added here too.
constexpr std::array<Texture, 12> kTextures{
    Texture::Solid,      Texture::FewHoles, Texture::SparseHoles, Texture::RowGaps,
    Texture::ColumnGaps, Texture::Islands,  Texture::Diagonals,   Texture::CheckerHoles,
    Texture::Stripes,    Texture::Columns,  Texture::Checker,     Texture::Dots,
};

// The switch has no default, so a compiler that checks enum switches can point out an outline
// without a name; the "?" is left for values outside the enum.
std::string_view OutlineName(Outline outline) {
    switch (outline) {
        case Outline::Frame:
            return "frame";
        case Outline::Block:
            return "block";
        case Outline::Plus:
            return "plus";
        case Outline::Diamond:
            return "diamond";
        case Outline::Window:
            return "window";
        case Outline::Hourglass:
            return "hourglass";
        case Outline::Pyramid:
            return "pyramid";
        case Outline::Ring:
            return "ring";
        case Outline::Heart:
            return "heart";
        case Outline::LetterP:
            return "letter P";
        case Outline::Disc:
            return "disc";
        case Outline::Saltire:
            return "saltire";
        case Outline::Arrow:
            return "arrow";
        case Outline::Spiral:
            return "spiral";
        case Outline::Hexagon:
            return "hexagon";
        case Outline::Moon:
            return "moon";
        case Outline::Target:
            return "target";
        case Outline::LetterZ:
            return "letter Z";
        case Outline::House:
            return "house";
        case Outline::Star:
            return "star";
        case Outline::Butterfly:
            return "butterfly";
        case Outline::Chevrons:
            return "chevrons";
        case Outline::LetterM:
            return "letter M";
        case Outline::Sash:
            return "sash";
        case Outline::Smile:
            return "smile";
        case Outline::Octagon:
            return "octagon";
        case Outline::Castle:
            return "castle";
        case Outline::Shield:
            return "shield";
        case Outline::Crown:
            return "crown";
        case Outline::Barrel:
            return "barrel";
    }
    return "?";
}

// Worded to follow "with" in DesignName, which never asks for the name of Solid.
std::string_view TextureName(Texture texture) {
    switch (texture) {
        case Texture::Solid:
            return "";
        case Texture::FewHoles:
            return "a few holes";
        case Texture::SparseHoles:
            return "sparse holes";
        case Texture::RowGaps:
            return "row gaps";
        case Texture::ColumnGaps:
            return "column gaps";
        case Texture::Islands:
            return "islands";
        case Texture::Diagonals:
            return "diagonal gaps";
        case Texture::CheckerHoles:
            return "checker holes";
        case Texture::Stripes:
            return "stripes";
        case Texture::Columns:
            return "columns";
        case Texture::Checker:
            return "checkerboard";
        case Texture::Dots:
            return "dots";
    }
    return "?";
}

// A cell of the grid, with its distances from the nearer edges (so that
// patterns laid out from them are mirror-symmetric) and its centre in the unit
// square: u from -1 (left) to 1 (right), v from -1 (bottom) to 1 (top).
struct Cell {
    // Row 0 is the top row, so y grows downwards while v grows upwards. Both cols and rows must be
    // above zero, as u() and v() divide by them.
    int x, y, cols, rows;
    int edgeX() const { return std::min(x, cols - 1 - x); }
    int edgeY() const { return std::min(y, rows - 1 - y); }
    // The half step takes the cell's centre, so u never reaches -1 or 1: five columns give -0.8,
    // -0.4, 0, 0.4 and 0.8. Outline limits are compared with these centres, not with cell edges.
    double u() const { return (x + 0.5) / cols * 2.0 - 1.0; }
    double v() const { return 1.0 - (y + 0.5) / rows * 2.0; }
    // Twice the offset from the centre line, exact for odd and even sizes.
    int midX2() const { return std::abs(2 * x - (cols - 1)); }
    // Testing for <= 1 picks the middle of either kind of size: five rows give 4, 2, 0, 2, 4 and
    // so one centre row, four rows give 3, 1, 1, 3 and so two.
    int midY2() const { return std::abs(2 * y - (rows - 1)); }
};

// Works on edge distances, so seven columns count 0 1 2 3 2 1 0 and a pattern meets its mirror
// image in the middle. With an even size the two middle lines share a distance and are both kept
// or both cut: six rows of Stripes count 0 1 2 2 1 0 and leave a double stripe in the centre.
bool TextureHole(Texture texture, const Cell& c) {
    const int ex = c.edgeX(), ey = c.edgeY();
    switch (texture) {
        case Texture::Solid:
            return false;
        case Texture::FewHoles:
            // Needs a distance of 2 both ways, so the grid's border stays whole and a grid under
            // five cells wide or high gets no holes at all. In seven columns the holes fall in
            // columns 2 and 4.
            return ex % 4 == 2 && ey % 4 == 2;
        case Texture::SparseHoles:
            return ex % 3 == 1 && ey % 3 == 1;
        case Texture::RowGaps:
            return ey % 3 == 2;
        case Texture::ColumnGaps:
            return ex % 3 == 2;
        case Texture::Islands:
            // Either distance is enough here, so full rows and full columns go and blocks of tiles
            // are left between them. The && of the hole textures removes only the crossings of
            // such lines.
            return ex % 3 == 2 || ey % 3 == 2;
        case Texture::Diagonals:
            return (ex + ey) % 3 == 2;
        case Texture::CheckerHoles:
            return ex % 2 == 1 && ey % 2 == 1;
        case Texture::Stripes:
            return ey % 2 == 1;
        case Texture::Columns:
            return ex % 2 == 1;
        case Texture::Checker:
            return (ex + ey) % 2 == 1;
        case Texture::Dots:
            return ex % 2 == 1 || ey % 2 == 1;
    }
    return false;
}

// Letters on a 5 x 7 raster, sampled to the grid.
using LetterRaster = std::array<std::string_view, 7>;
constexpr LetterRaster kLetterP{"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."};
constexpr LetterRaster kLetterZ{"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"};
constexpr LetterRaster kLetterM{"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"};

// Integer scaling keeps the indices within 0 to 4 and 0 to 6 for any cell of the grid. Ten columns
// draw each raster column twice, while three columns read only 0, 1 and 3 and lose strokes, which
// is why MinColumns and MinRows ask for the full 5 x 7.
bool InLetter(const LetterRaster& letter, const Cell& c) {
    const int column = c.x * 5 / c.cols;
    const int row = c.y * 7 / c.rows;
    return letter[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] == '#';
}

bool InStar(double u, double v) {
    // A five-pointed star, one point up: the polygon of ten alternating outer and
    // inner vertices, tested by the crossing rule.
    constexpr int kVertices = 10;
    std::array<double, kVertices> px{}, py{};
    for (int i = 0; i < kVertices; ++i) {
        // Even vertices are the points and odd ones the notches between them, 36 degrees apart
        // from straight up. The shift of 0.08 puts the top point at v = 1.08 - 0.08 = 1 and the
        // two lowest at about -0.95, so the star fills the height evenly.
        const double radius = i % 2 == 0 ? 1.08 : 0.46;
        const double angle = std::numbers::pi / 2 + i * std::numbers::pi / 5;
        px[static_cast<std::size_t>(i)] = radius * std::cos(angle);
        py[static_cast<std::size_t>(i)] = radius * std::sin(angle) - 0.08;
    }
    bool inside = false;
    // j trails i by one and starts at the last vertex, which closes the polygon. The first half of
    // the test passes only for edges with ends on different sides of v, so the division never
    // meets a level edge with equal heights.
    for (std::size_t i = 0, j = kVertices - 1; i < kVertices; j = i++) {
        if ((py[i] > v) != (py[j] > v) && u < (px[j] - px[i]) * (v - py[i]) / (py[j] - py[i]) + px[i])
            inside = !inside;
    }
    return inside;
}

// Uses the implicit heart curve (x² + y² - 1)³ = x²y³, with values up to zero inside. The scaling
// and shift fit the curve to the unit square. On the centre line x is 0, so the test becomes |y|
// <= 1 and tiles stop at v = 0.88 / 1.15, about 0.77: that is the notch between the lobes.
bool InHeart(double u, double v) {
    const double x = 1.2 * u;
    const double y = 1.15 * v + 0.12;
    const double a = x * x + y * y - 1.0;
    return a * a * a - x * x * y * y * y <= 0.0;
}

// Limits slightly beyond the exact shape, such as 1.03 for a unit circle, decide which border
// cells count on coarse grids; changing one can add or drop whole edge tiles at some sizes.
bool InOutline(Outline outline, const Cell& c) {
    const double u = c.u(), v = c.v(), au = std::abs(u), av = std::abs(v);
    const double r2 = u * u + v * v;
    switch (outline) {
        case Outline::Block:
            return true;
        case Outline::Frame: {
            // A quarter of the shorter side, but at least one cell: 12 x 10 gives 2, and a 3 x 3
            // grid, where the division gives 0, still gets a border.
            const int thickness = std::max(1, std::min(c.cols, c.rows) / 4);
            return c.edgeX() < thickness || c.edgeY() < thickness;
        }
        case Outline::Plus:
            return au <= 0.36 || av <= 0.36;
        case Outline::Diamond:
            // The extra 0.0001 keeps cells that lie on the line despite rounding, such as 1/6 +
            // 5/6 on a six-wide grid.
            return au + av <= 1.0001;
        case Outline::Window:
            return c.edgeX() == 0 || c.edgeY() == 0 || c.midX2() <= 1 || c.midY2() <= 1;
        case Outline::Hourglass:
            return au <= av + 0.15;
        case Outline::Pyramid:
            return au <= (1.0 - v) * 0.5 + 0.12;
        case Outline::Ring:
            return r2 <= 1.03 && r2 >= 0.3;
        case Outline::Heart:
            return InHeart(u, v);
        case Outline::LetterP:
            return InLetter(kLetterP, c);
        case Outline::Disc:
            return r2 <= 1.03;
        case Outline::Saltire:
            return std::abs(au - av) <= 0.4;
        case Outline::Arrow:
            // The head narrows from full width just above v = 0.05 to a tip at the top; below that
            // a shaft of constant width remains.
            return v > 0.05 ? au <= (1.0 - v) * 1.08 + 0.05 : au <= 0.4;
        case Outline::Spiral:
            return false;  // drawn by DrawSpiral
        case Outline::Hexagon:
            return av <= 1.0001 - 0.5 * au;
        case Outline::Moon:
            // A disc with a second circle, centred right of and above the middle, cut out of it,
            // which leaves a crescent thick on the left.
            return r2 <= 1.03 && (u - 0.55) * (u - 0.55) + (v - 0.2) * (v - 0.2) > 0.55;
        case Outline::Target:
            // Rings one cell wide, counted inwards from the border: on 7 x 7, rings 0 and 2 are
            // filled while ring 1 and the centre cell are empty.
            return std::min(c.edgeX(), c.edgeY()) % 2 == 0;
        case Outline::LetterZ:
            return InLetter(kLetterZ, c);
        case Outline::House: {
            if (au < 0.22 && v < -0.4) return false;  // the door
            return v > 0.15 ? au <= (1.0 - v) * 1.18 : au <= 0.75;
        }
        case Outline::Star:
            return InStar(u, v);
        case Outline::Butterfly:
            // The centre columns form the body and are drawn at full height, even outside the disc
            // that rounds off the wings.
            return c.midX2() <= 1 || (av <= 1.15 * au + 0.12 && r2 <= 1.03);
        case Outline::Chevrons: {
            // Adding 4.0 keeps the dividend positive, because fmod keeps its sign and a negative
            // remainder would always pass the < 0.45 test. At the centre, 4.0 leaves 0.25 after
            // five periods of 0.75, so that cell is filled.
            const double band = std::fmod(v + 0.9 * au + 4.0, 0.75);
            return band < 0.45;
        }
        case Outline::LetterM:
            return InLetter(kLetterM, c);
        case Outline::Sash:
            return std::abs(u + v) <= 0.8;
        case Outline::Smile: {
            if (r2 > 1.03) return false;
            const double eye = (au - 0.38) * (au - 0.38) + (v - 0.35) * (v - 0.35);
            const double mouth = u * u + (v - 0.05) * (v - 0.05);
            // Eyes and mouth are gaps in the disc. The mouth is the part of a ring around (0,
            // 0.05) that lies below v = -0.15.
            return !(eye < 0.035 || (mouth >= 0.28 && mouth <= 0.5 && v < -0.15));
        }
        case Outline::Octagon:
            return au + av <= 1.5;
        case Outline::Castle: {
            if (au < 0.22 && v < -0.55) return false;  // the gate
            // Twelve rows give battlements two rows high, and fewer than six rows still give one.
            // Within them every second column from each side stands, so both corners are always
            // kept.
            const int battlement = std::max(1, c.rows / 6);
            return c.y >= battlement || c.edgeX() % 2 == 0;
        }
        case Outline::Shield:
            return v >= -0.2 || au <= (v + 1.0) * 1.1 + 0.08;
        case Outline::Crown: {
            if (v <= 0.4) return true;
            // Distance to the nearest of three spike centres; each spike has a half width of about
            // 0.37 at its foot and 0.1 at the top.
            const double spike = std::min({std::abs(u + 0.75), std::abs(u), std::abs(u - 0.75)});
            return spike <= (1.0 - v) * 0.45 + 0.1;
        }
        case Outline::Barrel:
            return au <= 0.72 + 0.28 * (1.0 - v * v);
    }
    return false;
}

// A square spiral with one-cell corridors, walked from the top-left corner
// clockwise: step on while the next cell and the one after it are free.
TileMask DrawSpiral(int cols, int rows) {
    TileMask mask(cols, rows);
    // Right, down, left, up, with y growing downwards, so adding one to the heading turns
    // clockwise.
    constexpr std::array<int, 4> kDx{1, 0, -1, 0};
    constexpr std::array<int, 4> kDy{0, 1, 0, -1};
    auto inside = [&](int x, int y) { return x >= 0 && y >= 0 && x < cols && y < rows; };
    int x = 0, y = 0;
    std::size_t heading = 0;
    mask.set(x, y, true);
    // One failed turn is an ordinary corner; two in a row mean the walk is boxed in. Each step
    // fills a new cell, so the loop ends. On 5 x 5 it places 17 tiles and stops at (2, 2).
    for (int failedTurns = 0; failedTurns < 2;) {
        const int nx = x + kDx[heading], ny = y + kDy[heading];
        const int ax = nx + kDx[heading], ay = ny + kDy[heading];
        // Looking two cells ahead leaves a gap before an older arm. A second cell off the grid
        // doesn't block, so the outer arm runs right up to the border.
        const bool open = inside(nx, ny) && !mask.at(nx, ny) && !(inside(ax, ay) && mask.at(ax, ay));
        if (open) {
            x = nx;
            y = ny;
            mask.set(x, y, true);
            failedTurns = 0;
        } else {
            heading = (heading + 1) % 4;
            ++failedTurns;
        }
    }
    return mask;
}
}  // namespace

std::span<const Texture> AllTextures() {
    return kTextures;
}

// Never falls along the order of AllTextures, but several textures share a value, so it can't tell
// those apart.
int TextureBusyness(Texture texture) {
    switch (texture) {
        case Texture::Solid:
            return 0;
        case Texture::FewHoles:
        case Texture::SparseHoles:
        case Texture::RowGaps:
        case Texture::ColumnGaps:
            return 1;
        case Texture::Islands:
        case Texture::Diagonals:
        case Texture::CheckerHoles:
            return 2;
        case Texture::Stripes:
        case Texture::Columns:
            return 3;
        case Texture::Checker:
        case Texture::Dots:
            return 4;
    }
    return 4;
}

std::string DesignName(ShapeDesign design) {
    std::string name(OutlineName(design.outline));
    if (design.texture != Texture::Solid) name += " with " + std::string(TextureName(design.texture));
    return name;
}

// Does not consult TakesTextures, MinColumns or MinRows: a caller that wants readable drawings
// checks them first. Columns and rows must be at least 1 for the spiral, which sets its first tile
// at (0, 0) unasked.
TileMask DrawDesign(ShapeDesign design, int cols, int rows) {
    TileMask mask = design.outline == Outline::Spiral ? DrawSpiral(cols, rows) : TileMask(cols, rows);
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < cols; ++x) {
            const Cell cell{x, y, cols, rows};
            const bool drawn =
                design.outline == Outline::Spiral ? mask.at(x, y) : InOutline(design.outline, cell);
            // For the spiral this overwrites the mask being read, which works because each cell
            // depends only on its own earlier value.
            mask.set(x, y, drawn && !TextureHole(design.texture, cell));
        }
    return mask;
}

// An outline not listed here accepts textures, so a new one with thin strokes has to be added.
bool TakesTextures(Outline outline) {
    switch (outline) {
        case Outline::Frame:
        case Outline::Plus:
        case Outline::Window:
        case Outline::LetterP:
        case Outline::Saltire:
        case Outline::Arrow:
        case Outline::Spiral:
        case Outline::Target:
        case Outline::LetterZ:
        case Outline::Star:
        case Outline::Chevrons:
        case Outline::LetterM:
        case Outline::Sash:
            return false;
        default:
            return true;
    }
}

// Kept apart from MinRows because some outlines need more room one way: a ring asks for five
// columns but only three rows, chevrons the reverse.
int MinColumns(Outline outline) {
    switch (outline) {
        case Outline::LetterP:
        case Outline::LetterZ:
        case Outline::LetterM:
        case Outline::Star:
        case Outline::Smile:
        case Outline::Spiral:
        case Outline::Butterfly:
        case Outline::Heart:
        case Outline::Moon:
        case Outline::House:
        case Outline::Ring:
        case Outline::Window:
            return 5;
        case Outline::Frame:
        case Outline::Block:
            return 2;
        default:
            return 3;
    }
}

int MinRows(Outline outline) {
    switch (outline) {
        case Outline::LetterP:
        case Outline::LetterZ:
        case Outline::LetterM:
            return 7;
        case Outline::Star:
        case Outline::Smile:
        case Outline::Spiral:
        case Outline::Chevrons:
        case Outline::Heart:
        case Outline::Moon:
        case Outline::House:
        case Outline::Window:
            return 5;
        case Outline::Frame:
        case Outline::Block:
            return 2;
        default:
            return 3;
    }
}

}  // namespace PZMTools
