#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/events/EventTrigger.h"

namespace engine {
class Button;
class Text;
class UIRichTextLabel;
}

namespace Kivo {

// Text setters and button and event-trigger binding.
class UIExtensions {
public:
    static void SetText(engine::Text* text, std::string_view value);
    static void SetText(engine::UIRichTextLabel* text, std::string_view value);

    // Adds a click listener; earlier listeners stay, so binding twice calls
    // the action twice. A missing button does nothing.
    static void BindButton(engine::Button* button, std::function<void()> action);
    // The same, after copying the text of `text` (when given) into the first
    // legacy text on the button's object or its active descendants.
    static void BindButton(engine::Button* button, const engine::Text* text, std::function<void()> action);
    // The same with rich-text labels.
    static void BindButton(engine::Button* button, const engine::UIRichTextLabel* text, std::function<void()> action);

    // Appends a trigger entry of the given kind whose listener calls `action`
    // with the event's data.
    static void BindEventTrigger(engine::EventTrigger* trigger, engine::EventTriggerType kind,
                                 std::function<void(engine::BaseEventData&)> action);
};

} // namespace Kivo
