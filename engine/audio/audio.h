#pragma once
// Audio: the global listener volume, one-shot sounds, and the record of
// every sound played.
//
// AudioListener::volume() (0..1) scales every sound except those of a
// source with ignoreListenerVolume (music). Changing it applies at once to
// sounds already playing.
//
// SoundLog keeps every play (clip name, game time, volume asked for) in
// order, heard or not: tests and the headless script driver read it to list
// "sounds played". It is process-wide; Clear() between checks.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class AudioClip;

class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);  // clamped to 0..1
};

struct PlayedSound {
    std::string clip;   // resource path, e.g. "Audio/pzmChoose"
    float time = 0;     // Time::time() when it started
    float volume = 1;   // the volume asked for, before the listener's
    bool oneShot = true;
};

class SoundLog {
public:
    static const std::vector<PlayedSound>& entries();
    static void Clear();
    static void Record(PlayedSound sound);
};

namespace detail {
// One-shots in flight, so listener changes reach them (audio module only).
void TrackOneShot(int channel, std::shared_ptr<AudioClip> clip, float volume);
}  // namespace detail

}  // namespace engine
