#pragma once

#include <any>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/presentation/localization/SystemLanguage.h"

namespace engine {
class Component;
class RichTextLabel;
class Text;
class TextMesh;
}

namespace Kivo {

// Shows the text of one key on a text label of its object and refreshes it
// whenever the language is switched ("UpdateLanguage"). The label is the
// first found of: a legacy text, a world rich-text label, a UI rich-text
// label, a 3-D text mesh.
class LocalizedText : public engine::Behaviour {
    ENGINE_OBJECT(LocalizedText, engine::Behaviour, "Kivo", 0)

public:
    LocalizedText() = default;
    LocalizedText(const LocalizedText& other) = default;

    std::string key;
    bool isUpdateOnStart = true;
    // The language last seen when enabled; refreshes on enabling only when
    // the module's language differs.
    SystemLanguage currentLanguage = SystemLanguage::Afrikaans;

    // The label found when the component was created; null when none.
    engine::Component* textComponent() const;

    // Looks the key up and writes its text; an empty result leaves the label
    // as it is. `data` (the topic's payload) is ignored.
    void UpdateText(std::any data = {});
    // Writes the text as it is, without a look-up.
    void SetText(std::string_view text);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Write(std::string_view text);

    engine::Ref<engine::Text> _legacyText;
    engine::Ref<engine::RichTextLabel> _richLabel;
    engine::Ref<engine::Component> _richLabelComponent;
    engine::Ref<engine::TextMesh> _textMesh;
};

} // namespace Kivo
