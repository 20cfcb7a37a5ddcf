/*
 * Keeps an edited string valid while it is typed, set by code or restored. Append checks a typed
 * character against the text so far and hands the whole candidate to SetTextInternal, the one
 * place where _text is written; the setters for limit, validation and line type send the current
 * text through it again. It refreshes the label first and notifies listeners last. Focus gates
 * typing: activation stores a copy of the text, cancel restores it, and an edit ends in
 * DeactivateInputField however it was left.
 */
#include "engine/ui/controls/InputField.h"

#include "engine/core/EnumRegistry.h"
#include "engine/text/Utf8.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/events/PointerEventData.h"

ENGINE_ENUM(engine::InputField::ContentType, "ContentType", "engine",
            {{"Standard", engine::InputField::ContentType::Standard},
             {"Autocorrected", engine::InputField::ContentType::Autocorrected},
             {"IntegerNumber", engine::InputField::ContentType::IntegerNumber},
             {"DecimalNumber", engine::InputField::ContentType::DecimalNumber},
             {"Alphanumeric", engine::InputField::ContentType::Alphanumeric},
             {"Name", engine::InputField::ContentType::Name},
             {"EmailAddress", engine::InputField::ContentType::EmailAddress},
             {"Password", engine::InputField::ContentType::Password},
             {"Pin", engine::InputField::ContentType::Pin},
             {"Custom", engine::InputField::ContentType::Custom}});
ENGINE_ENUM(engine::InputField::InputType, "InputType", "engine",
            {{"Standard", engine::InputField::InputType::Standard},
             {"AutoCorrect", engine::InputField::InputType::AutoCorrect},
             {"Password", engine::InputField::InputType::Password}});
ENGINE_ENUM(engine::InputField::CharacterValidation, "CharacterValidation", "engine",
            {{"None", engine::InputField::CharacterValidation::None},
             {"Integer", engine::InputField::CharacterValidation::Integer},
             {"Decimal", engine::InputField::CharacterValidation::Decimal},
             {"Alphanumeric", engine::InputField::CharacterValidation::Alphanumeric},
             {"Name", engine::InputField::CharacterValidation::Name},
             {"EmailAddress", engine::InputField::CharacterValidation::EmailAddress}});
ENGINE_ENUM(engine::InputField::LineType, "LineType", "engine",
            {{"SingleLine", engine::InputField::LineType::SingleLine},
             {"MultiLineSubmit", engine::InputField::LineType::MultiLineSubmit},
             {"MultiLineNewline", engine::InputField::LineType::MultiLineNewline}});

namespace engine {

namespace {

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsUpper(char32_t c) { return c >= U'A' && c <= U'Z'; }
bool IsLower(char32_t c) { return c >= U'a' && c <= U'z'; }
// Letters beyond ASCII count as letters (names in other scripts).
bool IsLetter(char32_t c) { return IsUpper(c) || IsLower(c) || c >= 0x80; }
// Changes ASCII letters only; an accented letter passes IsLetter but keeps its case here.
char32_t ToUpper(char32_t c) { return IsLower(c) ? c - U'a' + U'A' : c; }
char32_t ToLower(char32_t c) { return IsUpper(c) ? c - U'A' + U'a' : c; }

bool Contains(const std::u32string& text, char32_t c) { return text.find(c) != std::u32string::npos; }

// The dot and the @ are not in this set, because Validate limits where and how often they may
// appear.
bool IsEmailSymbol(char32_t c) {
    static const std::u32string symbols = U"!#$%&'*+-/=?^_`{|}~";
    return Contains(symbols, c);
}

} // namespace

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // An edit in progress ends here, so onEndEdit still fires when the field is disabled while
    // focused.
    DeactivateInputField();
    Selectable::OnDisable();
}

// Settings.

void InputField::SetCharacterLimit(int limit) {
    // A negative limit becomes 0, which means no limit.
    _characterLimit = limit < 0 ? 0 : limit;
    // A lower limit cuts the text that is there.
    SetTextInternal(_text, true);
}

// Standard and Autocorrected leave the line type alone, so they also serve multi-line fields. The
// types from IntegerNumber to Pin force a single line, and Custom keeps the settings as they are.
void InputField::SetContentType(ContentType type) {
    _contentType = type;
    switch (type) {
        case ContentType::Standard:
            _inputType = InputType::Standard;
            _characterValidation = CharacterValidation::None;
            break;
        case ContentType::Autocorrected:
            _inputType = InputType::AutoCorrect;
            _characterValidation = CharacterValidation::None;
            break;
        case ContentType::IntegerNumber:
            _lineType = LineType::SingleLine;
            _inputType = InputType::Standard;
            _characterValidation = CharacterValidation::Integer;
            break;
        case ContentType::DecimalNumber:
            _lineType = LineType::SingleLine;
            _inputType = InputType::Standard;
            _characterValidation = CharacterValidation::Decimal;
            break;
        case ContentType::Alphanumeric:
            _lineType = LineType::SingleLine;
            _inputType = InputType::Standard;
            _characterValidation = CharacterValidation::Alphanumeric;
            break;
        case ContentType::Name:
            _lineType = LineType::SingleLine;
            _inputType = InputType::Standard;
            _characterValidation = CharacterValidation::Name;
            break;
        case ContentType::EmailAddress:
            _lineType = LineType::SingleLine;
            _inputType = InputType::Standard;
            _characterValidation = CharacterValidation::EmailAddress;
            break;
        case ContentType::Password:
            _lineType = LineType::SingleLine;
            _inputType = InputType::Password;
            _characterValidation = CharacterValidation::None;
            break;
        case ContentType::Pin:
            _lineType = LineType::SingleLine;
            _inputType = InputType::Password;
            _characterValidation = CharacterValidation::Integer;
            break;
        case ContentType::Custom:
            break;
    }
    // The present text may break the new rule: with IntegerNumber, "12ab3" becomes "123". Even
    // when the text stays the same, this call refreshes the label, which a change to Password
    // needs to show the mask.
    SetTextInternal(_text, true);
}

void InputField::SetCharacterValidation(CharacterValidation validation) {
    _characterValidation = validation;
    // A validation chosen on its own may not match the preset any more, so the type becomes
    // Custom.
    _contentType = ContentType::Custom;
    SetTextInternal(_text, true);
}

void InputField::SetInputType(InputType type) {
    _inputType = type;
    _contentType = ContentType::Custom;
    // The input type affects only the display, so the text needs no new validation.
    UpdateLabel();
}

void InputField::SetLineType(LineType type) {
    _lineType = type;
    // Standard and Autocorrected do not fix a line type, so they survive this change; the other
    // presets do not.
    if (_contentType != ContentType::Standard && _contentType != ContentType::Autocorrected)
        _contentType = ContentType::Custom;
    // Going to a single line drops the breaks already in the text: "a\nb" becomes "ab".
    SetTextInternal(_text, true);
}

void InputField::SetAsteriskChar(char32_t value) {
    _asteriskChar = value;
    UpdateLabel();
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = Ref<Text>(text);
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    _placeholder = Ref<Graphic>(graphic);
    UpdateLabel();
}

// Text.

void InputField::SetText(std::string_view value) { SetTextInternal(value, true); }
void InputField::SetTextWithoutNotify(std::string_view value) { SetTextInternal(value, false); }

// Builds the new text one code point at a time, each judged against what was accepted before it.
// Refused characters do not use up the limit: with a limit of 3 and integer validation, "1a234"
// gives "123".
void InputField::SetTextInternal(std::string_view value, bool sendCallback) {
    // Text from code goes through the same validation as typed text; an
    // invalid UTF-8 sequence decodes to replacement characters.
    const std::u32string input = Utf8::Decode(value);
    std::string accepted;
    int count = 0;
    for (char32_t c : input) {
        if (_characterLimit > 0 && count >= _characterLimit) break;
        if (!multiLine() && (c == U'\n' || c == U'\r')) continue;
        // The count doubles as the position, since accepted holds exactly that many code points.
        const char32_t kept = _characterValidation == CharacterValidation::None ? c : Validate(accepted, count, c);
        if (kept == 0) continue;
        Utf8::AppendCodePoint(accepted, kept);
        ++count;
    }
    // Equal text ends here without a callback, so a listener that sets the same text again does
    // not loop. The label is still refreshed, because callers may have changed only how it is
    // shown.
    if (accepted == _text) {
        UpdateLabel();
        return;
    }
    _text = std::move(accepted);
    // Comes before the callback, so listeners find the label already showing the new text.
    UpdateLabel();
    if (sendCallback) _onValueChanged.Invoke(_text);
}

// Returns the character as it is, with its case changed, or 0. The position counts code points,
// not bytes, so the text is decoded before it is indexed.
char32_t InputField::Validate(const std::string& text, int pos, char32_t ch) const {
    const std::u32string current = Utf8::Decode(text);
    const bool atStart = pos == 0;
    switch (_characterValidation) {
        case CharacterValidation::None:
            return ch;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            // A minus sign only in front, once.
            const bool hasSign = !current.empty() && current.front() == U'-';
            if (IsDigit(ch)) return (atStart && hasSign) ? 0 : ch;
            // A minus passes only as the first character, so "5-" stays "5".
            if (ch == U'-') return (atStart && !hasSign) ? ch : 0;
            // One point is taken, at any position: "-.5" is accepted, while "1.2.3" loses its
            // second point and becomes "1.23".
            if (ch == U'.' && _characterValidation == CharacterValidation::Decimal && !Contains(current, U'.'))
                return ch;
            return 0;
        }
        case CharacterValidation::Alphanumeric:
            // ASCII only, so accented letters are refused here, unlike in a name.
            return (IsUpper(ch) || IsLower(ch) || IsDigit(ch)) ? ch : 0;
        case CharacterValidation::Name: {
            // Words start with a capital and go on in lower case; single spaces and apostrophes between them.
            const char32_t before = pos > 0 && pos <= static_cast<int>(current.size())
                                        ? current[static_cast<size_t>(pos - 1)]
                                        : U' ';
            // Only the start and a space call for a capital, not an apostrophe: "o'BRIEN smith"
            // becomes "O'brien Smith".
            if (IsLetter(ch)) return (before == U' ' || atStart) ? ToUpper(ch) : ToLower(ch);
            // One apostrophe is allowed in the whole name, not one per word.
            if (ch == U'\'') return (!atStart && before != U' ' && before != U'\'' && !Contains(current, U'\'')) ? ch : 0;
            // A space at the end is let through, because the next word has yet to be typed.
            if (ch == U' ') return (!atStart && before != U' ' && before != U'\'') ? ch : 0;
            return 0;
        }
        case CharacterValidation::EmailAddress: {
            if (IsUpper(ch) || IsLower(ch) || IsDigit(ch) || IsEmailSymbol(ch)) return ch;
            // The @ is limited to one but not demanded, as the text is checked while it grows and
            // an unfinished address must be allowed.
            if (ch == U'@') return Contains(current, U'@') ? 0 : ch;
            if (ch == U'.') {
                // At the start the default dot makes a leading dot look like a double one, so both
                // are refused by the same test: "a..b" becomes "a.b".
                const char32_t before = pos > 0 && pos <= static_cast<int>(current.size())
                                            ? current[static_cast<size_t>(pos - 1)]
                                            : U'.';
                return before == U'.' ? 0 : ch;
            }
            return 0;
        }
    }
    return 0;
}

// Editing.

bool InputField::CanEdit() const { return !_readOnly && isFocused() && IsActive() && IsInteractable(); }

// Adds one typed character at the end. The field's own validation runs first, so onValidateInput
// sees the character after any change of case and may still replace or refuse it.
void InputField::Append(char32_t ch) {
    const int count = static_cast<int>(Utf8::CodePointCount(_text));
    // A full field returns before onValidateInput is called.
    if (_characterLimit > 0 && count >= _characterLimit) return;
    char32_t kept = ch;
    if (_characterValidation != CharacterValidation::None) kept = Validate(_text, count, kept);
    if (kept != 0 && onValidateInput.get()) kept = onValidateInput.get()(_text, count, kept);
    if (kept == 0) return;
    std::string next = _text;
    Utf8::AppendCodePoint(next, kept);
    // The whole text is checked once more here, so a replacement made by onValidateInput must also
    // satisfy the field's validation.
    SetTextInternal(next, true);
}

void InputField::Backspace() {
    const size_t count = Utf8::CodePointCount(_text);
    if (count == 0) return;
    // Cuts a whole code point, not a byte, so "né" becomes "n" and the text stays valid UTF-8.
    SetTextInternal(Utf8::SubstringByCodePoints(_text, 0, count - 1), true);
}

// A read-only field can be focused but takes no typed text; SetText still changes it.
void InputField::ProcessTypedText(std::string_view utf8) {
    if (!CanEdit()) return;
    for (char32_t c : Utf8::Decode(utf8)) {
        if (!isFocused()) return;  // a listener may have ended the edit
        if (c == U'\b') {
            Backspace();
        } else if (c == U'\n' || c == U'\r') {
            // On a single-line field "ab\ncd" submits "ab" and ends the edit, so the focus check
            // above drops "cd" unless a listener has started a new edit.
            if (_lineType == LineType::MultiLineNewline)
                Append(U'\n');
            else
                SubmitText();
        } else {
            Append(c);
        }
    }
}

void InputField::SubmitText() {
    if (!isFocused()) return;
    // onSubmit is reported before onEndEdit. If a listener has already ended the edit, the call
    // below does nothing.
    _onSubmit.Invoke(_text);
    DeactivateInputField();
}

void InputField::ActivateInputField() {
    // A selection followed by a click gets here twice. The second call must return, or it would
    // overwrite the text that cancel restores.
    if (isFocused() || !IsActive() || !IsInteractable()) return;
    _focused = true;
    _wasCanceled = false;
    _textAtActivation = _text;
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!isFocused()) return;
    // Cleared before the callback, so a listener that calls this again or disables the field does
    // not report the end twice.
    _focused = false;
    UpdateLabel();
    _onEndEdit.Invoke(_text);
}

// Events.

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnSubmit(BaseEventData& /*eventData*/) {
    if (!IsActive() || !IsInteractable()) return;
    // The first submit starts an edit and the next one sends the text.
    if (isFocused())
        SubmitText();
    else
        ActivateInputField();
}

void InputField::OnCancel(BaseEventData& /*eventData*/) {
    if (!isFocused()) return;
    // Cancel puts the text back as it was when the edit began.
    _wasCanceled = true;
    // The flag is set before this call, so listeners to the restored text and to onEndEdit can
    // already tell a cancel from a normal end.
    SetTextInternal(_textAtActivation.get(), true);
    DeactivateInputField();
}

std::string InputField::displayedText() const {
    if (_inputType != InputType::Password) return _text;
    std::string masked;
    // One mask character per code point, so a multi-byte letter shows as one.
    for (size_t i = 0, n = Utf8::CodePointCount(_text); i < n; ++i) Utf8::AppendCodePoint(masked, _asteriskChar);
    return masked;
}

void InputField::UpdateLabel() {
    if (Text* label = _textComponent.Get()) label->SetText(displayedText());
    // Depends on the text alone, not on focus, so the placeholder stays in a focused field until
    // something is typed.
    if (Graphic* hint = _placeholder.Get()) hint->SetEnabled(_text.empty());
}

} // namespace engine
