/*
 * Keeps the text component on its own object showing the text of one key in the current language.
 * Awake chooses the component, and OnEnable, Start and the language topic then lead to UpdateText,
 * which fetches the text and passes it to Write. Start subscribes to the topic and OnDestroy
 * unsubscribes.
 */
#include "framework/presentation/localization/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/WorldRichTextLabel.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/localization/LocalizationManager.h"
#include "framework/presentation/localization/LocalizationTexts.h"
#include "framework/services/events/ObserverManager.h"

namespace Kivo {

engine::Component* LocalizedText::textComponent() const {
    if (engine::Text* text = _legacyText.Get()) return text;
    if (engine::Component* label = _richLabelComponent.Get()) return label;
    return _textMesh.Get();
}

void LocalizedText::Awake() {
    engine::GameObject* object = gameObject();
    // The first match wins, so an object with both a Text and a TextMesh is written through the
    // Text alone.
    if (auto* text = object->GetComponent<engine::Text>()) {
        _legacyText = text;
    } else if (auto* world = object->GetComponent<engine::WorldRichTextLabel>()) {
        // The same object is kept twice: as a label for SetText and as a component for
        // textComponent().
        _richLabel = static_cast<engine::RichTextLabel*>(world);
        _richLabelComponent = static_cast<engine::Component*>(world);
    } else if (auto* ui = object->GetComponent<engine::UIRichTextLabel>()) {
        _richLabel = static_cast<engine::RichTextLabel*>(ui);
        _richLabelComponent = static_cast<engine::Component*>(ui);
    } else if (auto* mesh = object->GetComponent<engine::TextMesh>()) {
        _textMesh = mesh;
    } else {
        Logg::LogWarning(std::string(LocalizationTexts::kNoTextComponent) + object->name());
    }
}

void LocalizedText::OnEnable() {
    LocalizationManager* localization = Main::Localization();
    if (!localization || !localization->IsSetDefaultLanguage()) return;
    // Enabling again in an unchanged language does no look-up.
    if (currentLanguage == localization->GetCurrentLanguage()) return;
    currentLanguage = localization->GetCurrentLanguage();
    UpdateText();
}

void LocalizedText::Start() {
    if (isUpdateOnStart && textComponent()) UpdateText();
    // Subscribes even when isUpdateOnStart is off, so later language switches still reach the
    // label.
    if (ObserverManager* observer = Main::Observer())
        observer->Add(LocalizationTexts::kTopicUpdateLanguage, this, &LocalizedText::UpdateText);
}

void LocalizedText::OnDestroy() {
    if (ObserverManager* observer = Main::Observer())
        observer->Remove(LocalizationTexts::kTopicUpdateLanguage, this, &LocalizedText::UpdateText);
}

void LocalizedText::UpdateText(std::any /*data*/) {
    if (!textComponent()) return;
    // Without the module there is nothing to look up.
    LocalizationManager* localization = Main::Localization();
    if (!localization) return;
    const std::string text = localization->GetKey(key);
    // GetKey returns "" for a missing key; the label then keeps what it shows.
    if (text.empty()) return;
    Write(text);
}

// Bypasses the key, so the next UpdateText that finds a text overwrites this one.
void LocalizedText::SetText(std::string_view text) { Write(text); }

// Tests the references in the order Awake used; when none is live, nothing is written.
void LocalizedText::Write(std::string_view text) {
    if (engine::Text* legacy = _legacyText.Get())
        legacy->SetText(text);
    else if (engine::RichTextLabel* label = _richLabel.Get())
        label->SetText(text);
    else if (engine::TextMesh* mesh = _textMesh.Get())
        mesh->SetText(text);
}

} // namespace Kivo
