#include "engine/render/material.h"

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

Material::Material(std::string shaderName) : shader(std::move(shaderName)), shading(ShadingForShader(shader)) {}

const std::shared_ptr<Material>& Material::Default() {
    static const auto material = std::make_shared<Material>("Sprites/Default", Shading::Default);
    return material;
}

const std::shared_ptr<Material>& Material::Grey() {
    static const auto material = std::make_shared<Material>("PZMGray", Shading::Greyscale);
    return material;
}

}  // namespace engine
