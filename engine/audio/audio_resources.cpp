#include "engine/audio/audio_resources.h"

#include <filesystem>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"

namespace engine {

void RegisterAudioResources() {
    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        std::error_code error;
        AudioBackend* backend = InstalledAudioBackend();
        for (const char* ext : {".ogg", ".wav"}) {
            const std::string file = Resources::FullPath(path) + ext;
            if (backend != nullptr) {
                // Through the backend's file layer (the APK on Android).
                float seconds = 0;
                if (auto data = backend->Decode(file, seconds)) {
                    return std::make_shared<AudioClip>(path, file, std::move(data), seconds);
                }
                continue;
            }
            // No device: the clip is only named, so its plays are recorded.
            if (std::filesystem::exists(file, error)) return std::make_shared<AudioClip>(path, file, nullptr, 0.0f);
        }
        return nullptr;
    });
}

}  // namespace engine
