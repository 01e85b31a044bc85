#pragma once
// LineRenderer: a thick polyline through world-space positions, drawn with
// rounded corners (numCornerVertices) and end caps (numCapVertices). The
// width in world units is widthMultiplier; colour runs from startColor to
// endColor along the line. Positions are world coordinates; the object's own
// transform does not move them.

#include <vector>

#include "engine/render/line_geometry.h"
#include "engine/render/world_renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    float widthMultiplier = 1;
    Color startColor = Color::white();
    Color endColor = Color::white();
    int numCornerVertices = 0;
    int numCapVertices = 0;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    void SetPositionCount(int count);  // new points repeat the last one (or the origin)
    void SetPosition(int index, Vec3 position);  // out of range: ignored
    Vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<Vec3>& positions);
    const std::vector<Vec3>& positions() const { return positions_; }

    // The triangles in world units (what Draw maps to the screen).
    LineMesh BuildMesh() const;

    void Draw(DrawBatch& batch, const ScreenMapping& view) const override;

private:
    std::vector<Vec3> positions_;
};

}  // namespace engine
