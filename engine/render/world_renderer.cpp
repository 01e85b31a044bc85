/*
 * Tracks live renderers in a shared registry and paints the world from it. Constructors add
 * themselves and destructors remove themselves, while painting filters and sorts a separate list
 * on each call. The registry has no lock, so renderers must be created, destroyed and painted
 * without overlapping threads.
 */
#include "engine/render/world_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

struct Registry {
    std::vector<Renderer*> live;  // unordered; sorted when painted
    uint64_t nextSerial = 1;
};

// Built on first use, so a renderer constructed during static initialisation already finds it
// ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

Renderer::Renderer() : serial_(TheRegistry().nextSerial++) { TheRegistry().live.push_back(this); }

Renderer::~Renderer() {
    auto& live = TheRegistry().live;
    auto it = std::find(live.begin(), live.end(), this);
    // Overwrites the entry with the last one and shrinks the list, which avoids shifting the rest
    // but loses creation order; readers sort by serial for that reason.
    if (it != live.end()) {
        *it = live.back();
        live.pop_back();
    }
}

std::vector<Renderer*> Renderer::All() {
    std::vector<Renderer*> all = TheRegistry().live;
    std::sort(all.begin(), all.end(),
              [](const Renderer* a, const Renderer* b) { return a->creationSerial() < b->creationSerial(); });
    return all;
}

const Texture* Renderer::ShadedTexture(const std::shared_ptr<Texture>& texture) const {
    // The engine:: prefix is needed: unqualified, the name would find this member and not the free
    // function.
    return engine::ShadedTexture(material.get(), texture);
}

void PaintWorld(DrawBatch& batch, const ScreenMapping& view) {
    std::vector<Renderer*> visible;
    visible.reserve(TheRegistry().live.size());
    for (Renderer* r : TheRegistry().live) {
        if (r->isActiveAndEnabled()) visible.push_back(r);
    }
    // std::sort does not keep equal elements in order, so the unique serial settles ties and the
    // painting order stays the same from frame to frame.
    std::sort(visible.begin(), visible.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationSerial() < b->creationSerial();
    });
    for (const Renderer* r : visible) r->Draw(batch, view);
}

}  // namespace engine
