#include "engine/tween/UiTweens.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/base/Console.h"
#include "engine/core/Ref.h"
#include "engine/text/Format.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Text.h"

namespace engine::tween {

namespace {

bool Check(const void* component, const char* what) {
    if (component) return true;
    Console::LogError(std::string(what) + ": the component is null; no tween was made.");
    return false;
}

Vector2 Anchored(const Ref<RectTransform>& ref) {
    const RectTransform* rect = ref.Get();
    return rect ? rect->anchoredPosition() : Vector2::zero;
}

void SetAnchored(const Ref<RectTransform>& ref, Vector2 value) {
    if (RectTransform* rect = ref.Get()) rect->SetAnchoredPosition(value);
}

Tween AnchoredAxis(RectTransform* rect, int axis, float end, float duration, bool snapping, const char* what) {
    if (!Check(rect, what)) return {};
    const Ref<RectTransform> ref(rect);
    return Tweens::To([ref, axis] { return axis == 0 ? Anchored(ref).x : Anchored(ref).y; },
                      [ref, axis](float v) {
                          Vector2 p = Anchored(ref);
                          if (axis == 0) {
                              p.x = v;
                          } else {
                              p.y = v;
                          }
                          SetAnchored(ref, p);
                      },
                      end, duration)
        .SetTarget(ref)
        .SetSnapping(snapping);
}

// A tween of one property read and written through the component's own
// accessors; it dies with the component.
template <class T, class V, class S>
Tween PropertyTo(T* target, const char* what, V (T::*get)() const, S set, V end, float duration,
                 bool blendable = false) {
    if (!Check(target, what)) return {};
    const Ref<T> ref(target);
    auto getter = [ref, get] {
        const T* t = ref.Get();
        return t ? (t->*get)() : V();
    };
    auto setter = [ref, set](V value) {
        if (T* t = ref.Get()) (t->*set)(value);
    };
    if constexpr (std::is_same_v<V, Color>) {
        if (blendable) return Tweens::BlendableTo(getter, setter, end, duration).SetTarget(ref);
    }
    return Tweens::To(getter, setter, end, duration).SetTarget(ref);
}

template <class Label>
Tween TypeText(Label* label, std::string end, float duration, bool richText, const char* what) {
    if (!Check(label, what)) return {};
    const Ref<Label> ref(label);
    return Tweens::ToText(
               [ref] {
                   const Label* l = ref.Get();
                   return l ? l->text() : std::string();
               },
               [ref](std::string value) {
                   if (Label* l = ref.Get()) l->SetText(value);
               },
               std::move(end), duration, richText)
        .SetTarget(Ref<Object>(engine::ObjectOf(label)));
}

template <class Label>
Tween Count(Label* label, int from, int to, float duration, const char* what) {
    if (!Check(label, what)) return {};
    const Ref<Label> ref(label);
    struct Shown {
        int value = 0;
        bool written = false;
    };
    auto shown = std::make_shared<Shown>();
    shown->value = from;
    auto write = [ref, shown](int value) {
        Label* l = ref.Get();
        if (!l) return;
        // Only a new number rewrites the text (and its layout).
        if (shown->written && value == shown->value) return;
        shown->value = value;
        shown->written = true;
        l->SetText(ToText(value));
    };
    write(from);
    return Tweens::To([shown] { return shown->value; }, write, to, duration)
        .SetTarget(Ref<Object>(engine::ObjectOf(label)));
}

} // namespace

Tween AnchoredPosition(RectTransform* rect, Vector2 end, float duration, bool snapping) {
    if (!Check(rect, "AnchoredPosition")) return {};
    const Ref<RectTransform> ref(rect);
    return Tweens::To([ref] { return Anchored(ref); }, [ref](Vector2 v) { SetAnchored(ref, v); }, end, duration)
        .SetTarget(ref)
        .SetSnapping(snapping);
}

Tween AnchoredPositionX(RectTransform* rect, float end, float duration, bool snapping) {
    return AnchoredAxis(rect, 0, end, duration, snapping, "AnchoredPositionX");
}

Tween AnchoredPositionY(RectTransform* rect, float end, float duration, bool snapping) {
    return AnchoredAxis(rect, 1, end, duration, snapping, "AnchoredPositionY");
}

Tween AnchoredPosition3D(RectTransform* rect, Vector3 end, float duration, bool snapping) {
    if (!Check(rect, "AnchoredPosition3D")) return {};
    const Ref<RectTransform> ref(rect);
    return Tweens::To(
               [ref] {
                   const RectTransform* r = ref.Get();
                   return r ? r->anchoredPosition3D() : Vector3::zero;
               },
               [ref](Vector3 v) {
                   if (RectTransform* r = ref.Get()) r->SetAnchoredPosition3D(v);
               },
               end, duration)
        .SetTarget(ref)
        .SetSnapping(snapping);
}

Tween SizeDelta(RectTransform* rect, Vector2 end, float duration, bool snapping) {
    return PropertyTo(rect, "SizeDelta", &RectTransform::sizeDelta, &RectTransform::SetSizeDelta, end, duration)
        .SetSnapping(snapping);
}

Tween Fade(CanvasGroup* group, float end, float duration) {
    if (!Check(group, "Fade")) return {};
    const Ref<CanvasGroup> ref(group);
    return Tweens::To(
               [ref] {
                   const CanvasGroup* g = ref.Get();
                   return g ? g->alpha() : 0.0f;
               },
               [ref](float a) {
                   if (CanvasGroup* g = ref.Get()) g->SetAlpha(a);
               },
               end, duration)
        .SetTarget(ref);
}

Tween Fade(Graphic* graphic, float end, float duration) {
    if (!Check(graphic, "Fade")) return {};
    const Ref<Graphic> ref(graphic);
    return Tweens::To(
               [ref] {
                   const Graphic* g = ref.Get();
                   return g ? g->color().a : 0.0f;
               },
               [ref](float a) {
                   if (Graphic* g = ref.Get()) {
                       Color c = g->color();
                       c.a = a;
                       g->SetColor(c);
                   }
               },
               end, duration)
        .SetTarget(ref);
}

Tween ColorTo(Graphic* graphic, Color end, float duration) {
    return PropertyTo(graphic, "ColorTo", &Graphic::color, &Graphic::SetColor, end, duration);
}

Tween BlendableColor(Graphic* graphic, Color end, float duration) {
    return PropertyTo(graphic, "BlendableColor", &Graphic::color, &Graphic::SetColor, end, duration, true);
}

Tween FillAmount(Image* image, float end, float duration) {
    return PropertyTo(image, "FillAmount", &Image::fillAmount, &Image::SetFillAmount, end, duration);
}

Tween TextTo(Text* text, std::string end, float duration, bool richText) {
    return TypeText(text, std::move(end), duration, richText, "TextTo");
}

Tween TextTo(RichTextLabel* label, std::string end, float duration, bool richText) {
    return TypeText(label, std::move(end), duration, richText, "TextTo");
}

Tween Counter(Text* text, int from, int to, float duration) { return Count(text, from, to, duration, "Counter"); }

Tween Counter(RichTextLabel* label, int from, int to, float duration) {
    return Count(label, from, to, duration, "Counter");
}

} // namespace engine::tween
