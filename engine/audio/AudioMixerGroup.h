#pragma once

#include <memory>
#include <string>

namespace engine {

// A named output bus of the mixer. Sources routed to it (AudioSource::
// SetOutputAudioMixerGroup) are heard at their volume times the group's.
// Shared through std::shared_ptr between the sources and whoever set it up.
struct AudioMixerGroup {
    std::string name;
    float volume = 1.0f;

    static std::shared_ptr<AudioMixerGroup> Create(std::string name, float volume = 1.0f) {
        auto group = std::make_shared<AudioMixerGroup>();
        group->name = std::move(name);
        group->volume = volume;
        return group;
    }
};

} // namespace engine
