#pragma once
// Material: how a sprite, image or line is shaded. Two shadings exist: the
// default one (texture times tint) and greyscale (the texture's grey copy
// times tint), which the game uses for locked or unavailable things.
//
// Built-in resources: "Sprites/Default" and "Materials/PZMGray". A material
// made in code names its shader: Material::Create("Sprites/Default").

#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

enum class Shading { Default, Greyscale };

class Texture;

class Material {
public:
    Material(std::string shaderName, Shading shadingKind);
    // Shader names containing "Gray"/"Grey" shade in greyscale.
    explicit Material(std::string shaderName);

    static std::shared_ptr<Material> Create(std::string shaderName) {
        return std::make_shared<Material>(std::move(shaderName));
    }

    std::string shader;
    Shading shading = Shading::Default;
    Color color = Color::white();  // multiplied into every vertex
};

// The texture to sample under `material` (null: default shading): the grey copy
// for a greyscale material, else the texture itself; null stays null.
const Texture* ShadedTexture(const Material* material, const std::shared_ptr<Texture>& texture);

}  // namespace engine
