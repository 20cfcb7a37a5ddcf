#include "flumo/tween/FillAmountProvider.h"

#include "engine/base/Console.h"
#include "engine/tween/Tweens.h"
#include "flumo/core/FlumoTexts.h"

namespace Flumo {

void FillAmountProvider::ProgressTween(bool isPlayBackwards) {
    engine::Image* filled = image.Get();
    if (!filled) return;
    if (!filled->sprite()) {
        engine::Console::LogWarning(Texts::kSpriteIsNull, this);
        return;
    }
    if (filled->type() != engine::Image::Type::Filled) {
        engine::Console::LogWarning(Texts::kImageTypeNotFilled, this);
        return;
    }
    if (!IsReplacingLiveTween() || !*_hasInitial) {
        initialFillAmount = filled->fillAmount();
        _hasInitial = true;
    }
    target = engine::Ref<engine::Object>(filled);
    filled->SetFillAmount(from);
    const engine::Ref<engine::Image> ref(filled);
    tweener = engine::Tweens::To(
        [ref]() { return ref ? ref->fillAmount() : 0.0f; },
        [ref](float value) {
            if (engine::Image* i = ref.Get()) i->SetFillAmount(value);
        },
        to, settings.duration);
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void FillAmountProvider::Stop() {
    TweenBaseProvider::Stop();
    if (!*_hasInitial) return;
    if (engine::Image* filled = image.Get()) filled->SetFillAmount(initialFillAmount);
}

std::any FillAmountProvider::GetStartValue() const { return from; }
std::any FillAmountProvider::GetEndValue() const { return to; }

} // namespace Flumo
