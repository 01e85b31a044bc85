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

}  // namespace engine
