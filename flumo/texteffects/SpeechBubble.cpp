/*
 * Reveals a message through a coroutine that rewrites the text area with one more character at
 * each step and fires events on the way. Show queues a text or starts it through ShowNext;
 * SkipOrHide, driven by the key in Update, completes the running text or takes the next one from
 * the queue. They share done, which is false while a text is being typed, and showHandle, which
 * names the coroutine to stop before another starts.
 */
#include "flumo/texteffects/SpeechBubble.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"
#include "flumo/texteffects/TextEffectsTexts.h"

namespace Flumo {

namespace {

// Tags as (byte position in the message, tag text), shortest "<...>" each.
// A tag stays on one line: a "<" whose ">" comes only after a line feed is
// text, and the search goes on from the next "<".
std::vector<SpeechBubble::Tag> FindTags(std::string_view message) {
    std::vector<SpeechBubble::Tag> tags;
    size_t from = 0;
    while (true) {
        const size_t open = message.find('<', from);
        if (open == std::string_view::npos) break;
        const size_t close = message.find_first_of(">\n", open + 1);
        // Neither a ">" nor a line feed is left, so no later "<" could be closed either.
        if (close == std::string_view::npos) break;
        if (message[close] == '\n') {
            from = open + 1;
            continue;
        }
        tags.emplace_back(static_cast<int>(open), std::string(message.substr(open, close - open + 1)));
        from = close + 1;
    }
    return tags;
}

// UTF-8 continuation bytes have the bit form 10xxxxxx; any other byte is taken as the start of a
// character.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Byte length of the first count characters (code points) of text.
size_t PrefixBytes(std::string_view text, int count) {
    size_t bytes = 0;
    for (int seen = 0; bytes < text.size(); ++bytes) {
        if (!IsContinuation(text[bytes])) {
            // Stops at the lead byte after the last wanted character, so that character keeps its
            // continuation bytes: "éa" with a count of 1 gives 2 bytes.
            if (seen == count) break;
            ++seen;
        }
    }
    return bytes;
}

// The characters of text, each as its own (UTF-8) string.
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (const char byte : text) {
        if (IsContinuation(byte) && !characters.empty()) characters.back() += byte;
        else characters.emplace_back(1, byte);
    }
    return characters;
}

} // namespace

std::string SpeechBubble::StripHtmlTags(std::string_view input) {
    std::string stripped;
    size_t from = 0;
    for (const Tag& tag : FindTags(input)) {
        stripped.append(input.substr(from, static_cast<size_t>(tag.first) - from));
        from = static_cast<size_t>(tag.first) + tag.second.size();
    }
    stripped.append(input.substr(from));
    return stripped;
}

std::string SpeechBubble::BuildVisibleMessage(std::string_view strippedMessage, const std::vector<Tag>& htmlTags,
                                               int visibleCharCount) {
    std::string visible(strippedMessage.substr(0, PrefixBytes(strippedMessage, std::max(0, visibleCharCount))));
    // Needs the tags in ascending order, as FindTags returns them: with the earlier tags back in
    // place, a position in the full message is also right in visible. For "Hi <b>you</b>" and a
    // count of 3, "<b>" goes in at 3 and makes the size 6, so "</b>" at 9 waits for three more
    // characters.
    for (const Tag& tag : htmlTags) {
        if (tag.first < 0 || static_cast<size_t>(tag.first) > visible.size()) continue;
        visible.insert(static_cast<size_t>(tag.first), tag.second);
    }
    return visible;
}

void SpeechBubble::Awake() {
    queue->clear();
    if (!getMessageToText) return;
    engine::Graphic* area = textArea.Get();
    if (auto* legacy = dynamic_cast<engine::Text*>(area)) message = legacy->text();
    else if (auto* label = dynamic_cast<engine::RichTextLabel*>(area)) message = label->text();
    else WarnTextAreaOnce();
}

void SpeechBubble::WarnTextAreaOnce() {
    if (*_warnedTextArea) return;
    _warnedTextArea = true;
    engine::Console::LogWarning(Texts::kBubbleTextAreaNotALabel, this);
}

void SpeechBubble::OnEnable() {
    if (!speechToEnable) return;
    // Blanks only the text area; message keeps its content, which ShowWhenEnabled reads after the
    // delay.
    WriteText("");
    StartCoroutine(ShowWhenEnabled());
}

engine::Routine SpeechBubble::ShowWhenEnabled() {
    co_yield engine::WaitForSeconds(delaySpeechToEnable);
    Show(message, true);
}

void SpeechBubble::Update() {
    if (engine::Input::GetKeyDown(keySkip)) SkipOrHide();
}

void SpeechBubble::Show(const std::string& text, bool force) {
    if (force) {
        queue->clear();
        ShowNext(text);
        return;
    }
    // A text waits while another is being typed or others are ahead of it. Once the current text
    // is complete and the queue is empty, a new one replaces it at once, without a key press.
    if ((showing && !done) || !queue->empty()) {
        queue->push_back(text);
        return;
    }
    ShowNext(text);
}

void SpeechBubble::ShowNext(const std::string& text) {
    done = false;
    CancelPrevious();
    message = text;
    showHandle = StartCoroutine(RevealText());
    showing = true;
}

void SpeechBubble::SkipOrHide() {
    if (done) HideOrShowNext();
    else Skip();
}

void SpeechBubble::HideOrShowNext() {
    if (!queue->empty()) {
        // Taken out before pop_front destroys the element, because ShowNext receives a reference.
        const std::string next = std::move(queue->front());
        queue->pop_front();
        ShowNext(next);
    } else {
        // Only the flag falls: the typed text stays in the text area, and done is still true, so
        // the next Show starts at once.
        showing = false;
    }
}

void SpeechBubble::Skip() {
    // The coroutine must stop first, or it would go on to overwrite the full text with a shorter
    // one and complete a second time.
    CancelPrevious();
    WriteText(message);
    RevealDone();
}

void SpeechBubble::RevealDone() {
    done = true;
    onCompleted.Invoke();
}

void SpeechBubble::CancelPrevious() {
    StopCoroutine(*showHandle);
    showHandle = engine::RoutineHandle();
}

void SpeechBubble::CheckForWord(int pos, std::string_view current) {
    if (pos == 0 || current == " ") onWord.Invoke();
}

void SpeechBubble::CheckForVocal(std::string_view current) {
    // Compares the whole character exactly, so "A" or "é" fires nothing.
    if (std::find(vocals.begin(), vocals.end(), current) != vocals.end()) onVocal.Invoke();
}

void SpeechBubble::WriteText(std::string_view text) {
    engine::Graphic* area = textArea.Get();
    if (auto* legacy = dynamic_cast<engine::Text*>(area)) legacy->SetText(text);
    else if (auto* label = dynamic_cast<engine::RichTextLabel*>(area)) label->SetText(text);
    else WarnTextAreaOnce();
}

engine::Routine SpeechBubble::RevealText() {
    // Own copies: the message may be replaced while this routine waits.
    const std::string full = message;
    const std::vector<Tag> tags = FindTags(full);
    const std::string stripped = StripHtmlTags(full);
    const std::vector<std::string> characters = Characters(stripped);
    const int length = static_cast<int>(characters.size());
    // Each pass shows count characters and then announces the one to come. "Hi" takes three
    // passes, writing "", "H" and "Hi", and the last also waits before completion is reported.
    for (int count = 0; count <= length; ++count) {
        WriteText(BuildVisibleMessage(stripped, tags, count));
        float pause = delayBetweenLetters;
        if (count < length) {
            const std::string& c = characters[count];
            CheckForVocal(c);
            CheckForWord(count, c);
            // c is not visible yet, so the word delay falls before the space appears, not after
            // it.
            if (c == " ") pause = delayBetweenWords;
        }
        co_yield engine::WaitForSeconds(pause);
    }
    RevealDone();
}

} // namespace Flumo

ENGINE_METHOD(Flumo::SpeechBubble, SkipOrHide);
ENGINE_METHOD(Flumo::SpeechBubble, RevealDone);
ENGINE_METHOD(Flumo::SpeechBubble, CancelPrevious);
ENGINE_METHOD(Flumo::SpeechBubble, PlaySound);
