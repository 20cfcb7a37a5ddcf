#pragma once

#include <string_view>

#include "framework/services/ServicesTexts.h"

namespace Kivo {

// The names of the framework's own pool groups.
struct KeyGroupPool {
    // Audio sources of the sound module.
    static constexpr std::string_view AudioSound = Texts::kGroupAudioSound;
    // Copies made by the flying UI sprite spawner.
    static constexpr std::string_view UIEffect = Texts::kGroupUIEffect;
};

} // namespace Kivo
