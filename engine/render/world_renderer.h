#pragma once
// Renderer: base of everything drawn in the world through the main camera
// (SpriteRenderer, LineRenderer). The world is drawn in ascending
// sortingOrder; equal orders keep creation order, so a child made after its
// parent with the same order draws over it. A renderer draws while it is
// enabled and its object is active in hierarchy.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/draw_batch.h"
#include "engine/render/material.h"

namespace engine {

class Texture;

class Renderer : public Component {
public:
    ~Renderer() override;

    int sortingOrder = 0;
    std::shared_ptr<Material> material;  // nullptr: "Sprites/Default"

    // Appends this renderer's triangles in screen pixels.
    virtual void Draw(DrawBatch& batch, const ScreenMapping& view) const = 0;
    uint64_t creationSerial() const { return serial_; }

    // Every live renderer, in creation order (for the world painter).
    static std::vector<Renderer*> All();

protected:
    Renderer();
    // The texture to sample for this renderer's material (its grey copy for a
    // greyscale material).
    const Texture* ShadedTexture(const std::shared_ptr<Texture>& texture) const;
    Color MaterialTint() const { return material ? material->color : Color::white(); }

private:
    uint64_t serial_;
};

// Draws the world: every visible renderer, sorted, through `view`.
void PaintWorld(DrawBatch& batch, const ScreenMapping& view);

}  // namespace engine
