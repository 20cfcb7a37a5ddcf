/*
 * Animates an image's fill amount and restores the captured amount on stop. A play first checks
 * the image; a failed check returns before the base call, so no tween is created and nothing is
 * captured.
 */
#include "flumo/tween/FillAmountProvider.h"

#include "engine/base/Console.h"
#include "engine/tween/UiTweens.h"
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
    tweener = engine::tween::FillAmount(filled, to, settings.duration);
    TweenBaseProvider::ProgressTween(isPlayBackwards);
}

void FillAmountProvider::Stop() {
    TweenBaseProvider::Stop();
    // Without a capture, initialFillAmount is still its default 0 and writing it would empty the
    // image.
    if (!*_hasInitial) return;
    if (engine::Image* filled = image.Get()) filled->SetFillAmount(initialFillAmount);
}

std::any FillAmountProvider::GetStartValue() const { return from; }
std::any FillAmountProvider::GetEndValue() const { return to; }

} // namespace Flumo
