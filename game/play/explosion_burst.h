#pragma once
// ExplosionBurst: plays the burst's frames on the sprite renderer on the
// object or below it, evenly over its duration (the object is removed by
// whoever placed it), and fades the last frames out.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace engine {
class Sprite;
}

namespace PZMGame {

class ExplosionBurst : public engine::Component {
public:
    std::vector<std::string> framePaths;
    float duration = 0.5f;

    // Sizes the picture (the first child with a sprite) so the burst spans
    // `diameter` world units under its object's own scale.
    void FitDiameter(float diameter);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowFrame(size_t index, float alpha);
    std::vector<std::shared_ptr<engine::Sprite>> frames_;
    float elapsed_ = 0;
};

}  // namespace PZMGame
