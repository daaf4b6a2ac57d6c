#pragma once
// Where the mixer's sound goes: a device (SDL) or nowhere (headless runs). Both advance
// the same mixer code, so a clip ends after its length in either; the device by its
// own clock, the silent output by the game time handed to Update.

#include "engine/audio/mixer.h"

namespace engine::audio {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // The output's mixer; it lives as long as the output and locks itself where needed.
    virtual Mixer& GetMixer() = 0;

    // Once per frame with the frame's game time in s; only the silent output uses it.
    virtual void Update(double gameSeconds) = 0;

    // The app went to the background (true) or came back (false): the device stops and
    // every voice holds its place, whatever the global pause says.
    virtual void SetDeviceSuspended(bool suspended) = 0;
    virtual bool IsDeviceSuspended() const = 0;
};

}  // namespace engine::audio
