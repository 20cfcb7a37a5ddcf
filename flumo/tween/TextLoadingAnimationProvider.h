#pragma once

#include <any>

#include "flumo/tween/TweenBaseProvider.h"
#include <string>
#include "engine/ui/Text.h"

namespace Flumo {

// Animates "loading" dots after a label's text: the label shows its text
// followed by one of four dot patterns, picked by the tween's whole value.
class TextLoadingAnimationProvider : public TweenBaseProvider {
    ENGINE_OBJECT(TextLoadingAnimationProvider, TweenBaseProvider, "Flumo", 0)

public:
    TextLoadingAnimationProvider() = default;
    TextLoadingAnimationProvider(const TextLoadingAnimationProvider& other) = default;

    engine::Ref<engine::Text> text;
    int from = 0;
    int to = 3;

    // The label's text (empty without a label).
    std::string Text() const;
    void SetText(const std::string& value);

    void ProgressTween(bool isPlayBackwards) override;
    void Stop() override;
    std::any GetStartValue() const override;
    std::any GetEndValue() const override;

    // The dot patterns shown after the captured text, by the tween's value.
    static const char* Pattern(int index);

private:
    std::string cached;
    engine::Transient<bool> _hasInitial;

};

} // namespace Flumo
