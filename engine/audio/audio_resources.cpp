/*
 * Lets Resources turn an audio path into a clip object. Both loaders walk the extensions in order
 * and take the first candidate that works, so an .ogg wins over a .wav of the same name. The
 * backend is looked up at each load, not at registration: with one installed, an AudioClip is
 * decoded on the spot, while a StreamedAudioClip is only checked for being openable.
 */
#include "engine/audio/audio_resources.h"

#include <filesystem>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/resources.h"

namespace engine {

namespace {

constexpr const char* kExtensions[] = {".ogg", ".wav"};

// No device: the clip is only named, so its plays are recorded.
bool ExistsWithoutDevice(const std::string& file) {
    // With the error_code overload a failed lookup reads as false instead of throwing.
    std::error_code error;
    return std::filesystem::exists(file, error);
}

}  // namespace

void RegisterAudioResources() {
    Resources::RegisterLoader<AudioClip>([](const std::string& path) -> std::shared_ptr<AudioClip> {
        AudioBackend* backend = InstalledAudioBackend();
        for (const char* ext : kExtensions) {
            const std::string file = Resources::FullPath(path) + ext;
            if (backend != nullptr) {
                // Through the backend's file layer (the APK on Android).
                float seconds = 0;
                if (auto data = backend->Decode(file, seconds)) {
                    return std::make_shared<AudioClip>(path, file, std::move(data), seconds);
                }
                // With a backend, a file that does not decode is not looked for on disk; the next
                // extension gets its turn.
                continue;
            }
            if (ExistsWithoutDevice(file)) return std::make_shared<AudioClip>(path, file, nullptr, 0.0f);
        }
        return nullptr;
    });
    Resources::RegisterLoader<StreamedAudioClip>([](const std::string& path) -> std::shared_ptr<StreamedAudioClip> {
        AudioBackend* backend = InstalledAudioBackend();
        for (const char* ext : kExtensions) {
            const std::string file = Resources::FullPath(path) + ext;
            if (backend != nullptr ? backend->CanOpen(file) : ExistsWithoutDevice(file)) {
                return std::make_shared<StreamedAudioClip>(path, file);
            }
        }
        return nullptr;
    });
}

}  // namespace engine
