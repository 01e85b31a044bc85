#pragma once
// AudioClip: a decoded sound, loaded by path ("Audio/pzmChoose" ->
// <root>/Audio/pzmChoose.ogg or .wav). With no audio device the clip still
// exists (name and file) so that plays are recorded; it just is not heard.

#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string clipName, std::string filePath, std::shared_ptr<void> decoded, float seconds)
        : name(std::move(clipName)), file(std::move(filePath)), data(std::move(decoded)), length(seconds) {}

    std::string name;            // the resource path it was loaded by
    std::string file;
    std::shared_ptr<void> data;  // the backend's decoded sound, or nullptr
    float length = 0;            // seconds, 0 when unknown
};

}  // namespace engine
