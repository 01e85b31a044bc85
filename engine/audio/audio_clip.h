#pragma once
// AudioClip: a sound loaded by path ("Audio/pzmChoose" ->
// <root>/Audio/pzmChoose.ogg or .wav). With no audio device the clip still
// exists (name and file) so that plays are recorded; it just is not heard.
//
// An AudioClip is decoded whole when it loads: right for short effects that
// must start at once and overlap. A StreamedAudioClip (long music) is only
// located when it loads and is decoded bit by bit while it plays, through
// the mixer's single music stream, so it costs neither start-up time nor the
// memory of its decoded samples.

#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    AudioClip(std::string clipName, std::string filePath, std::shared_ptr<void> decoded, float seconds)
        : name(std::move(clipName)), file(std::move(filePath)), data(std::move(decoded)), length(seconds) {}
    virtual ~AudioClip() = default;

    std::string name;            // the resource path it was loaded by
    std::string file;
    std::shared_ptr<void> data;  // the backend's decoded sound, or nullptr
    float length = 0;            // seconds, 0 when unknown

    virtual bool streamed() const { return false; }
};

class StreamedAudioClip : public AudioClip {
public:
    StreamedAudioClip(std::string clipName, std::string filePath)
        : AudioClip(std::move(clipName), std::move(filePath), nullptr, 0) {}
    bool streamed() const override { return true; }
};

}  // namespace engine
