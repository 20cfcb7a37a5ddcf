#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
class Button;
} // namespace engine

// Pieces the SDK's prompt templates share.
namespace Ovix::TemplateParts {

// A dark see-through backdrop stretched over the parent, which also keeps
// taps from reaching what lies below.
engine::Image* Dimmer(engine::ui::Parent parent, float alpha = 0.7f);
// A box of a size at the centre of the parent.
engine::Image* Box(engine::ui::Parent parent, std::string name, engine::Vector2 size);
// A coloured button of a size at a position, with a caption (none when empty).
engine::Button* Button(engine::ui::Parent parent, std::string name, std::string caption, engine::Vector2 position,
                       engine::Vector2 size, engine::Color color = engine::Color(0.18f, 0.62f, 0.95f, 1.0f));

} // namespace Ovix::TemplateParts
