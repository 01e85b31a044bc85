#include "engine/audio/audio_resources.h"

#include <filesystem>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"

namespace engine {

void RegisterAudioResources() {
    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        std::error_code error;
        for (const char* ext : {".ogg", ".wav"}) {
            const std::string file = Resources::FullPath(path) + ext;
            if (!std::filesystem::exists(file, error)) continue;
            float seconds = 0;
            std::shared_ptr<void> data;
            if (AudioBackend* backend = InstalledAudioBackend()) data = backend->Decode(file, seconds);
            return std::make_shared<AudioClip>(path, file, std::move(data), seconds);
        }
        return nullptr;
    });
}

}  // namespace engine
