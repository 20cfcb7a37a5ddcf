/*
 * Sets label texts and attaches callbacks to buttons and event triggers, skipping null targets.
 * The two button forms that take a text copy the caption first and then hand over to the plain
 * form, which adds the listener.
 */
#include "framework/kernel/UIExtensions.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/controls/Button.h"

namespace Kivo {

void UIExtensions::SetText(engine::Text* text, std::string_view value) {
    if (text) text->SetText(value);
}

void UIExtensions::SetText(engine::UIRichTextLabel* text, std::string_view value) {
    if (text) text->SetText(value);
}

void UIExtensions::BindButton(engine::Button* button, std::function<void()> action) {
    if (!button) return;
    // The listener owns the action, so the caller's function object need not outlive the call. An
    // empty action still adds a listener, one that does nothing when clicked.
    button->onClick().AddListener([action = std::move(action)] {
        if (action) action();
    });
}

void UIExtensions::BindButton(engine::Button* button, const engine::Text* text, std::function<void()> action) {
    if (!button) return;
    if (text)
        if (engine::Text* label = button->gameObject()->GetComponentInChildren<engine::Text>(false)) {
            // A separate string is passed on because `text` may be the very label being set.
            const std::string copy = text->text();
            label->SetText(copy);
        }
    BindButton(button, std::move(action));
}

void UIExtensions::BindButton(engine::Button* button, const engine::UIRichTextLabel* text,
                              std::function<void()> action) {
    if (!button) return;
    if (text)
        if (auto* label = button->gameObject()->GetComponentInChildren<engine::UIRichTextLabel>(false)) {
            const std::string copy = text->text();
            label->SetText(copy);
        }
    // Reached even when there is no source text or no label, so the action is bound either way.
    BindButton(button, std::move(action));
}

void UIExtensions::BindEventTrigger(engine::EventTrigger* trigger, engine::EventTriggerType kind,
                                    std::function<void(engine::BaseEventData&)> action) {
    if (!trigger) return;
    trigger->AddListener(kind, [action = std::move(action)](engine::BaseEventData& data) {
        if (action) action(data);
    });
}

} // namespace Kivo
