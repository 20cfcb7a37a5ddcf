#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transient.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Graphic.h"

namespace Flumo {

// Types texts into a text element letter by letter and queues further texts.
// One input completes the typing, or, once typed, moves on to the next text.
// Markup tags are never typed: each appears whole as soon as the typing
// reaches it. Runs before ordinary components so its input check wins.
class SpeechBubble : public engine::Behaviour {
    ENGINE_OBJECT(SpeechBubble, engine::Behaviour, "Flumo", -101)

public:
    SpeechBubble() = default;
    SpeechBubble(const SpeechBubble& other) = default;

    using Tag = std::pair<int, std::string>;

    // A text typed out completely or skipped.
    engine::Event<> onCompleted;
    // Before each vowel is typed.
    engine::Event<> onVocal;
    // Before the first character and before each space is typed.
    engine::Event<> onWord;
    // A legacy text or a rich-text label.
    engine::Ref<engine::Graphic> textArea;
    float delayBetweenLetters = 0.02f;
    float delayBetweenWords = 0.05f;
    bool speechToEnable = false;
    float delaySpeechToEnable = 0.0f;
    std::string message;
    bool getMessageToText = false;
    engine::KeyCode keySkip = engine::KeyCode::Mouse0;
    engine::Transient<engine::RoutineHandle> showHandle;
    static constexpr std::array<std::string_view, 6> vocals = {"a", "e", "i", "o", "u", "y"};
    bool done = true;
    bool showing = false;
    engine::Transient<std::deque<std::string>> queue;

    void Show(const std::string& text, bool force);
    void Hide() { showing = false; }

    // Every "<...>" (shortest match, within one line) removed.
    static std::string StripHtmlTags(std::string_view input);
    // The first visibleCharCount characters of the stripped text with the tags
    // put back at their positions in the full message, up to what is shown.
    static std::string BuildVisibleMessage(std::string_view strippedMessage, const std::vector<Tag>& htmlTags,
                                           int visibleCharCount);

    // Also reached by delayed or external calls by name.
    void SkipOrHide();
    void RevealDone();
    void CancelPrevious();
    void PlaySound() {}

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void ShowNext(const std::string& text);
    void HideOrShowNext();
    void Skip();
    void CheckForWord(int pos, std::string_view current);
    void CheckForVocal(std::string_view current);
    engine::Routine RevealText();
    engine::Routine ShowWhenEnabled();
    void WriteText(std::string_view text);
    // A text area that is no label is reported once per bubble.
    void WarnTextAreaOnce();

    engine::Transient<bool> _warnedTextArea;
};

} // namespace Flumo
