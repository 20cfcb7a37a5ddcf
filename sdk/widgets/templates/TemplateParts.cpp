/*
 * Builds the templates' shared pieces on the engine's UI builder. Each function creates an Image
 * under the given parent, and the button's image then serves as its component's host, its target
 * graphic and the parent of its caption.
 */
#include "sdk/widgets/templates/TemplateParts.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"

namespace Ovix::TemplateParts {

engine::Image* Dimmer(engine::ui::Parent parent, float alpha) {
    return engine::ui::Image(parent, "Dimmer", engine::Color(0.0f, 0.0f, 0.0f, alpha));
}

engine::Image* Box(engine::ui::Parent parent, std::string name, engine::Vector2 size) {
    return engine::ui::Image(parent, std::move(name), engine::Color(1.0f, 1.0f, 1.0f, 1.0f), size);
}

engine::Button* Button(engine::ui::Parent parent, std::string name, std::string caption, engine::Vector2 position,
                       engine::Vector2 size, engine::Color color) {
    engine::Image* image = engine::ui::Image(parent, std::move(name), color, size);
    // The Image call takes only a size, so the position needs this step.
    engine::ui::Place(engine::ui::RectOf(image), position, size);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    // An empty caption creates no Text at all.
    if (!caption.empty()) engine::ui::Text(image, "Caption", std::move(caption), 40);
    return button;
}

} // namespace Ovix::TemplateParts
