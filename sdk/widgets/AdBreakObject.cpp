/*
 * Puts the countdown text on the overlay's label, if one is set.
 */
#include "sdk/widgets/AdBreakObject.h"

#include "engine/ui/Text.h"

namespace Ovix {

void AdBreakObject::SetCountText(std::string_view text) {
    if (engine::Text* label = _textCount.Get()) label->SetText(text);
}

} // namespace Ovix
