#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/events/EventInterfaces.h"
#include "engine/ui/events/UIEvent.h"

namespace engine {

class Graphic;
class Text;

// A one-line (or multi-line) text entry. The text is kept as UTF-8; every
// change goes through the field's character validation (digits only for an
// integer field, and so on) and its character limit, and is reported through
// onValueChanged. A click or a selection focuses the field; typed text
// (ProcessTypedText, fed by the platform keyboard or a test) is taken only
// while focused. Leaving the field reports onEndEdit; Return on a
// single-line field reports onSubmit, then leaves it. The text component
// shows the text (asterisks for passwords), the placeholder shows while the
// text is empty.
class InputField : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
    ENGINE_OBJECT(InputField, Selectable, "engine", 0)

public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    enum class InputType { Standard = 0, AutoCorrect = 1, Password = 2 };
    enum class CharacterValidation { None = 0, Integer = 1, Decimal = 2, Alphanumeric = 3, Name = 4, EmailAddress = 5 };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };

    class OnChangeEvent : public UIEvent<std::string> {};
    class SubmitEvent : public UIEvent<std::string> {};
    class EndEditEvent : public UIEvent<std::string> {};
    // Sees each typed character with the text so far and where it goes; 0 refuses it.
    using OnValidateInput = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    InputField() = default;
    InputField(const InputField& other) = default;

    const std::string& text() const { return _text; }
    // Validated and cut to the limit; onValueChanged when it changed.
    void SetText(std::string_view value);
    void SetTextWithoutNotify(std::string_view value);

    // The most characters (code points) the text may hold; 0 for no limit.
    int characterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit);
    // Sets validation, input type and line type to the content type's.
    ContentType contentType() const { return _contentType; }
    void SetContentType(ContentType type);
    CharacterValidation characterValidation() const { return _characterValidation; }
    void SetCharacterValidation(CharacterValidation validation);
    InputType inputType() const { return _inputType; }
    void SetInputType(InputType type);
    LineType lineType() const { return _lineType; }
    void SetLineType(LineType type);
    bool multiLine() const { return _lineType != LineType::SingleLine; }
    bool readOnly() const { return _readOnly; }
    void SetReadOnly(bool value) { _readOnly = value; }
    char32_t asteriskChar() const { return _asteriskChar; }
    void SetAsteriskChar(char32_t value);

    Text* textComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);
    Graphic* placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* graphic);

    OnChangeEvent& onValueChanged() { return _onValueChanged; }
    SubmitEvent& onSubmit() { return _onSubmit; }
    EndEditEvent& onEndEdit() { return _onEndEdit; }
    // Set by scripts at run time (a copy of the field starts without it).
    Transient<OnValidateInput> onValidateInput;

    bool isFocused() const { return _focused.get(); }
    // The edit was ended with cancel (the text went back to what it was).
    bool wasCanceled() const { return _wasCanceled.get(); }
    void ActivateInputField();
    void DeactivateInputField();

    // Typed input while focused: characters are validated one by one;
    // backspace ('\b') deletes the last character; a line break submits a
    // field that is not a multi-line-newline one.
    void ProcessTypedText(std::string_view utf8);

    // The text as the text component shows it.
    std::string displayedText() const;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The character to insert at pos in text, or 0 to refuse it.
    virtual char32_t Validate(const std::string& text, int pos, char32_t ch) const;

private:
    void SetTextInternal(std::string_view value, bool sendCallback);
    void Append(char32_t ch);
    void Backspace();
    void SubmitText();
    void UpdateLabel();
    bool CanEdit() const;

    std::string _text;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    CharacterValidation _characterValidation = CharacterValidation::None;
    InputType _inputType = InputType::Standard;
    LineType _lineType = LineType::SingleLine;
    bool _readOnly = false;
    char32_t _asteriskChar = U'*';
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    OnChangeEvent _onValueChanged;
    SubmitEvent _onSubmit;
    EndEditEvent _onEndEdit;

    // Run-time state.
    Transient<bool> _focused;
    Transient<bool> _wasCanceled;
    Transient<std::string> _textAtActivation;
};

} // namespace engine
