#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/events/UIEvent.h"

namespace Flumo {

// Counts a number up (or down) in a label over a given time, in scaled time.
class FillText : public engine::Behaviour {
    ENGINE_OBJECT(FillText, engine::Behaviour, "Flumo", 0)

public:
    FillText() = default;
    FillText(const FillText& other) = default;

    // Length of the last count started; every FillFloatText call overwrites
    // it with its own. Each count runs on the length it was started with.
    float timeFill = 1.0f;
    // Invoked when a count starts, after its delay.
    engine::UIEvent<> onStartFill;

    // Starts a count on this component and returns at once; several may run together.
    void FillFloatText(engine::Text* textFill, float current, float target, float delay, float timeFill,
                       std::function<void()> onCompleted = {});
    void FillFloatText(engine::UIRichTextLabel* textFill, float current, float target, float delay,
                       float timeFill, std::function<void()> onCompleted = {});

    // The integer written for a count at `elapsed` seconds of `duration`:
    // linear, clamped, rounded half to even, held within the int range (NaN
    // gives 0). A zero-length count shows the target.
    static int ValueAt(float current, float target, float elapsed, float duration);

private:
    engine::Routine FillTextTo(engine::Ref<engine::Text> text, engine::Ref<engine::UIRichTextLabel> rich,
                               float current, float target, float delay, float callTimeFill,
                               std::function<void()> onCompleted);
};

} // namespace Flumo
