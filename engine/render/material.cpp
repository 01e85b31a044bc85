/*
 * Derives a material's shading from its shader name, unless the caller states it, and turns that
 * choice into the texture to sample: the original or its grey copy.
 */
#include "engine/render/material.h"

#include "engine/render/texture.h"

namespace engine {

namespace {

Shading ShadingForShader(const std::string& name) {
    const bool grey = name.find("Gray") != std::string::npos || name.find("Grey") != std::string::npos ||
                      name.find("gray") != std::string::npos || name.find("grey") != std::string::npos;
    return grey ? Shading::Greyscale : Shading::Default;
}

}  // namespace

Material::Material(std::string shaderName, Shading shadingKind)
    : shader(std::move(shaderName)), shading(shadingKind) {}

// Reads the member shader because the parameter has been moved from; this relies on shader being
// declared before shading.
Material::Material(std::string shaderName) : shader(std::move(shaderName)), shading(ShadingForShader(shader)) {}

const Texture* ShadedTexture(const Material* material, const std::shared_ptr<Texture>& texture) {
    if (!texture) return nullptr;
    // The raw pointer survives the temporary shared_ptr because the texture caches its grey copy;
    // a later remake of that copy ends its life.
    if (material != nullptr && material->shading == Shading::Greyscale) return texture->Greyscale().get();
    return texture.get();
}

}  // namespace engine
