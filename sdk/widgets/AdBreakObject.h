#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Ovix {

// The ad break's countdown overlay: one label that shows "3", "2", "1", "0"
// before the interstitial.
class AdBreakObject : public engine::Behaviour {
    ENGINE_OBJECT(AdBreakObject, engine::Behaviour, "Ovix", 0)

public:
    engine::Ref<engine::Text> _textCount;

    AdBreakObject() = default;
    AdBreakObject(const AdBreakObject& other) = default;

    // Writes the label; nothing when the template has none.
    void SetCountText(std::string_view text);
};

} // namespace Ovix
