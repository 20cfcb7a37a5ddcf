/*
 * Counts an integer on a label and writes each value as text. The running number lives in the
 * tween's own callbacks, not in this object, and Stop puts the label's earlier text back.
 */
#include "flumo/tween/NumScrollProvider.h"

#include <memory>

#include "engine/tween/Tweens.h"

namespace Flumo {

void NumScrollProvider::ProgressTween(bool isPlayBackwards) {
    engine::Text* label = text.Get();
    if (!label) label = GetComponent<engine::Text>();
    if (!label) return;
    _label = engine::Ref<engine::Text>(label);
    if (!IsReplacingLiveTween() || !*_hasInitial) {
        // Kept as a string, so text that is no number, such as a placeholder dash, also comes back
        // unchanged.
        startValue = label->text();
        _hasInitial = true;
    }
    target = engine::Ref<engine::Object>(label);
    label->SetText(std::to_string(from));
    const engine::Ref<engine::Text> ref(label);
    // Getter and setter share this counter; shared ownership keeps it alive after the method
    // returns.
    auto value = std::make_shared<int>(from);
    tweener = engine::Tweens::To(
        [value]() { return *value; },
        [value, ref](int current) {
            *value = current;
            if (engine::Text* l = ref.Get()) l->SetText(std::to_string(current));
        },
        to, settings.duration);
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void NumScrollProvider::Stop() {
    TweenBaseProvider::Stop();
    if (!*_hasInitial) return;
    if (engine::Text* label = _label.Get()) label->SetText(startValue);
}

std::any NumScrollProvider::GetStartValue() const { return from; }
std::any NumScrollProvider::GetEndValue() const { return to; }

} // namespace Flumo
