/*
 * Keeps the global pause flag and volume in one function-local state shared by the static
 * accessors, so they need no listener instance; a runtime reset restores unpaused and full volume.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>

#include "engine/base/RuntimeReset.h"

namespace engine {

namespace {

struct ListenerState {
    bool pause = false;
    float volume = 1.0f;
};

ListenerState& S() {
    static ListenerState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { S() = ListenerState(); }};

} // namespace

bool AudioListener::pause() { return S().pause; }
void AudioListener::SetPause(bool paused) { S().pause = paused; }
float AudioListener::volume() { return S().volume; }
void AudioListener::SetVolume(float volume) { S().volume = std::clamp(volume, 0.0f, 1.0f); }

} // namespace engine
