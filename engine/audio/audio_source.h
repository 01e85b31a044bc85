#pragma once
// AudioSource: plays a clip from an object, once or looping.
//
// Heard volume = volume, times AudioListener::volume() unless
// ignoreListenerVolume (the music source, whose volume the music switch
// sets while the effects switch drives the listener). Volume changes apply
// the next frame (or at once through SetVolume). playOnAwake starts the clip
// when the component wakes. The sound stops when the source is destroyed
// or disabled.
//
// A streamed clip (the music) starts sounding at the next frame's update
// rather than at once: opening the stream reads the file, and the frame being
// built (the game's first in particular) is drawn without waiting for it. It
// counts as playing from Play() on.
//
// PlayClipAtPoint plays a one-shot: each call gets its own channel, so
// overlapping sounds mix; it is freed when it ends. There is no spatial
// panning (the game plays them at the camera), the position is accepted
// for the call's shape.

#include <cstdint>
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    bool ignoreListenerVolume = false;

    float volume() const { return volume_; }
    void SetVolume(float volume);

    void Play();
    void Stop();
    bool isPlaying() const;
    // The volume the mixer plays at now.
    float effectiveVolume() const;

    static void PlayClipAtPoint(const std::shared_ptr<AudioClip>& clip, Vec3 position, float volume = 1);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyVolume();
    void StartPending();

    float volume_ = 1;
    int channel_ = -1;
    std::shared_ptr<AudioClip> playing_;
    float appliedVolume_ = -1;
    bool pending_ = false;       // a streamed clip waiting for the next frame
    uint64_t playFrame_ = 0;     // the frame Play() was called in
};

}  // namespace engine
