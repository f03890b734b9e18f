#pragma once

#include "ui/sound/Synth.h"

#include <memory>

// The sound card, through a library of its own that brings the multimedia
// toolkit in only when sound is first turned on.
class TAudioOut {
public:
    virtual ~TAudioOut() = default;
    // Starts at once, mixed with what still sounds. The samples stay alive
    // while they sound.
    virtual void Play(std::shared_ptr<const TPcm> pcm) = 0;
};

// The library's one entry: an output, or none (and at most one line on
// standard error) without a sound device.
extern "C" {
using TOpenAudio = TAudioOut* (*)(int rate);
TAudioOut* MorvaneOpenAudio(int rate);
}
