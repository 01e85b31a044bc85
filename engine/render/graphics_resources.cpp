#include "engine/render/graphics_resources.h"

#include <filesystem>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/render/font.h"
#include "engine/render/image_codec.h"
#include "engine/render/material.h"
#include "engine/render/picture_decoding.h"
#include "engine/render/sprite.h"

namespace engine {

namespace {

std::shared_ptr<Texture> LoadTextureFile(const std::string& path) {
    ImageCodec* codec = InstalledImageCodec();
    if (codec == nullptr) return nullptr;
    // The codec opens files through the backend's file layer (inside the
    // APK on Android), so no filesystem check comes first.
    for (const char* ext : {".png", ".jpg"}) {
        const std::string file = Resources::FullPath(path) + ext;
        if (const std::optional<PictureSize> size = codec->PngSize(file)) {
            // A scene being built draws its first frame next: its pictures start now.
            Runtime* runtime = Runtime::CurrentOrNull();
            const bool sceneBuilding = runtime != nullptr && runtime->scenes().building;
            return PictureTexture(path, file, *size, sceneBuilding);
        }
        if (auto pixels = codec->Decode(file)) {
            auto texture = std::make_shared<Texture>(std::move(*pixels), path);
            texture->SetReload([file] { return DecodeWithInstalledCodec(file); });
            return texture;
        }
    }
    return nullptr;
}

}  // namespace

void RegisterGraphicsResources() {
    // After each frame's drawing, pictures decoded but not drawn grow older.
    if (Runtime* runtime = Runtime::CurrentOrNull()) runtime->AddDrawHook(AgeUndrawnPictures);
    // Pictures are decoded while something shows or holds them, and again
    // when a later scene asks for them.
    Resources::RegisterLoader<Texture>([](const std::string& path) { return LoadTextureFile(path); },
                                       Resources::Keep::WhileUsed);
    Resources::RegisterLoader<Sprite>(
        [](const std::string& path) -> std::shared_ptr<Sprite> {
            auto texture = Resources::Load<Texture>(path);
            if (!texture) return nullptr;
            auto sprite = Sprite::FromTexture(texture);
            sprite->name = path;
            return sprite;
        },
        Resources::Keep::WhileUsed);
    Resources::RegisterLoader<Material>([](const std::string& path) {
        return std::make_shared<Material>(path, Shading::Default);
    });
    Resources::RegisterLoader<Font>([](const std::string& path) -> std::shared_ptr<Font> {
        std::error_code error;
        for (const char* ext : {".ttf", ".ttc", ".otf"}) {
            const std::string file = Resources::FullPath(path) + ext;
            if (!std::filesystem::exists(file, error)) continue;
            std::vector<std::string> files{file};
            if (std::filesystem::exists(Font::kSystemFontFile, error)) files.emplace_back(Font::kSystemFontFile);
            return std::make_shared<Font>(std::move(files));
        }
        return nullptr;
    });

    auto white = Sprite::FromTexture(Texture::CreateSolid(Color::white()));
    white->pixelsPerUnit = 1;
    white->name = "Sprites/Default";
    Resources::Add<Sprite>("Sprites/Default", white);
    Resources::Add<Material>("Sprites/Default", std::make_shared<Material>("Sprites/Default", Shading::Default));
    Resources::Add<Material>("Materials/PZMGray", std::make_shared<Material>("PZMGray", Shading::Greyscale));
}

}  // namespace engine
