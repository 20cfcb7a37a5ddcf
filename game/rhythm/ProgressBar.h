#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Game {

// The song's progress as the fill of an image, 0 at the start and 1 at the end.
class ProgressBar : public engine::Behaviour {
    ENGINE_OBJECT(ProgressBar, engine::Behaviour, "Game", 0)

public:
    ProgressBar() = default;
    ProgressBar(const ProgressBar& other) = default;

    engine::Ref<engine::Image> imgProgress;

    void InitProgress() { UpdateProgress(0.0f); }
    void UpdateProgress(float value);
};

} // namespace Game
