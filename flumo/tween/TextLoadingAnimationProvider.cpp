/*
 * Tweens a whole number and writes the captured label text plus the matching dot pattern at each
 * step. The captured text serves both as the prefix during a play and as the value Stop puts back.
 */
#include "flumo/tween/TextLoadingAnimationProvider.h"

#include <algorithm>
#include <memory>

#include "engine/base/Console.h"
#include "engine/tween/Tweens.h"
#include "flumo/core/FlumoTexts.h"

namespace Flumo {

namespace {
// All are padded to three characters, so the text's length stays constant.
constexpr const char* kPatterns[4] = {"   ", ".  ", ".. ", "..."};
}

const char* TextLoadingAnimationProvider::Pattern(int index) {
    // Values outside the table show the nearest pattern.
    return kPatterns[std::clamp(index, 0, 3)];
}

std::string TextLoadingAnimationProvider::Text() const {
    const engine::Text* label = text.Get();
    return label ? label->text() : std::string();
}

void TextLoadingAnimationProvider::SetText(const std::string& value) {
    if (engine::Text* label = text.Get()) label->SetText(value);
}

void TextLoadingAnimationProvider::ProgressTween(bool isPlayBackwards) {
    engine::Text* label = text.Get();
    if (!label) {
        engine::Console::LogError(Texts::kTextIsNull, this);
        TweenBaseProvider::ProgressTween(isPlayBackwards);
        return;
    }
    // While a running tween is replaced, the label may read "Loading.. "; capturing that would add
    // dots after dots, so the earlier text is kept.
    if (!IsReplacingLiveTween() || !*_hasInitial) {
        cached = label->text();
        _hasInitial = true;
    }
    // The tween animates a plain number, so the base is given the label as its target.
    target = engine::Ref<engine::Object>(label);
    const engine::Ref<engine::Text> ref(label);
    // Shared by both callbacks, which outlive this call.
    auto value = std::make_shared<int>(from);
    const std::string prefix = cached;
    tweener = engine::Tweens::To(
        [value]() { return *value; },
        [value, ref, prefix](int current) {
            *value = current;
            if (engine::Text* l = ref.Get()) l->SetText(prefix + Pattern(current));
        },
        to, settings.duration);
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void TextLoadingAnimationProvider::Stop() {
    TweenBaseProvider::Stop();
    // Before a first capture `cached` is empty, and writing it would blank the label.
    if (!*_hasInitial) return;
    SetText(cached);
}

std::any TextLoadingAnimationProvider::GetStartValue() const { return from; }
std::any TextLoadingAnimationProvider::GetEndValue() const { return to; }

} // namespace Flumo
