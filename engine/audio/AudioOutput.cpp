/*
 * Holds the one installed output in a function-local static and falls back to a silent one while
 * none is set, so callers can render without a null check.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/base/RuntimeReset.h"

namespace engine {

namespace {

std::shared_ptr<AudioOutput>& Installed() {
    static std::shared_ptr<AudioOutput> output;
    return output;
}

const RuntimeResetRegistrar kReset{[] { Installed().reset(); }};

} // namespace

AudioOutput& AudioOutput::current() {
    static NullAudioOutput silent;
    return Installed() ? *Installed() : static_cast<AudioOutput&>(silent);
}

void AudioOutput::Set(std::shared_ptr<AudioOutput> output) { Installed() = std::move(output); }

bool AudioOutput::IsSet() { return Installed() != nullptr; }

} // namespace engine
