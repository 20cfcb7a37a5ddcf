#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIRichTextLabel.h"

namespace Flumo {

// Makes a whole rich-text label wobble: each character rides a sine of the
// game clock, half a radian behind its predecessor. Markup tags are skipped,
// so only the characters the label draws count.
class WobblingText : public engine::Behaviour {
    ENGINE_OBJECT(WobblingText, engine::Behaviour, "Flumo", 0)

public:
    WobblingText() = default;
    WobblingText(const WobblingText& other) = default;

    float amount = 0.01f;
    float speed = 2.0f;
    float topModifier = 1.0f;
    float bottomModifier = 1.0f;
    engine::Ref<engine::UIRichTextLabel> textField;
    // Phase of this instance, drawn once so neighbouring labels differ.
    float baseOffset = 0.0f;

    // Number of characters to animate; negative animates all.
    std::int32_t EndIndex() const { return _endIndex; }
    void SetEndIndex(std::int32_t value) { _endIndex = value; }

    void Clone(const WobblingText& wobble);

protected:
    void Awake() override;
    void Update() override;

private:
    std::int32_t _endIndex = -1;
};

} // namespace Flumo
