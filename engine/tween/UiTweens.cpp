/*
 * Makes tweens for UI components by pairing a property with a reader and a writer and handing both
 * to Tweens. Whole properties go through PropertyTo, which turns member accessors into plain
 * functions with no captured state. Single axes, typed text and counters do need captured state,
 * so they use closures that hold a Ref and resolve it on each call. Each public function reaches
 * Check before a tween is made, so a null component yields an empty handle.
 */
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

// Takes const void* so that one check serves every component type; what names the caller in the
// log, as in "Fade: the component is null; no tween was made."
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

// Axis 0 is x and any other value is y. The axis has to be captured, which a plain reader or
// writer function cannot do.
Tween AnchoredAxis(RectTransform* rect, int axis, float end, float duration, bool snapping, const char* what) {
    if (!Check(rect, what)) return {};
    const Ref<RectTransform> ref(rect);
    return Tweens::To([ref, axis] { return axis == 0 ? Anchored(ref).x : Anchored(ref).y; },
                      [ref, axis](float v) {
                          // Both coordinates are read afresh on each write, so tweens of x and y
                          // can run together: at (10, 20) with axis 0, a value of 15 writes (15,
                          // 20).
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

// One property of a component read and written through its own accessors,
// given the component as an engine object (null once it is gone).
template <class T, class V, V (T::*get)() const>
V ReadOf(const Object* object) {
    // The cast is unchecked: object must really be a T, which PropertyTo ensures by making it from
    // a T*.
    const T* component = static_cast<const T*>(object);
    return component ? (component->*get)() : V();
}

template <class T, class V, void (T::*set)(V)>
void WriteOf(Object* object, V value) {
    if (T* component = static_cast<T*>(object)) (component->*set)(value);
}

float AlphaOf(const Object* object) {
    const Graphic* graphic = static_cast<const Graphic*>(object);
    return graphic ? graphic->color().a : 0.0f;
}

void SetAlphaOf(Object* object, float alpha) {
    if (Graphic* graphic = static_cast<Graphic*>(object)) {
        // Starts from the current colour so that only alpha changes: (1, 0.5, 0, 1) with alpha
        // 0.25 becomes (1, 0.5, 0, 0.25).
        Color c = graphic->color();
        c.a = alpha;
        graphic->SetColor(c);
    }
}

// A tween of one property of a component; it dies with the component.
template <class T, class V, V (T::*get)() const, void (T::*set)(V)>
Tween PropertyTo(T* target, const char* what, V end, float duration, bool blendable = false) {
    if (!Check(target, what)) return {};
    Object* object = ObjectOf(target);
    // BlendableToProperty takes only Color accessors, so this branch must not be compiled for
    // other types; for them the flag has no effect.
    if constexpr (std::is_same_v<V, Color>) {
        if (blendable) return Tweens::BlendableToProperty(object, &ReadOf<T, V, get>, &WriteOf<T, V, set>, end, duration);
    }
    return Tweens::ToProperty<V>(object, &ReadOf<T, V, get>, &WriteOf<T, V, set>, end, duration);
}

template <class Label>
Tween TypeText(Label* label, std::string end, float duration, bool richText, const char* what) {
    if (!Check(label, what)) return {};
    // The closures hold a Ref, not the raw pointer, so a label destroyed meanwhile reads as empty
    // text and ignores writes.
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
    // The last number shown, kept apart from the label so that the getter never has to parse its
    // text.
    struct Shown {
        int value = 0;
        // False until the first write, which lets from through although value already equals it.
        bool written = false;
    };
    // Shared because the getter and the setter are separate closures that get copied, and all of
    // them must see the same number.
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
    // Runs before the tween exists. Counting from 0, this writes 0; a 0 from a later update is
    // then skipped, and 1 is written when it comes.
    write(from);
    // The getter returns int, so To picks the int form and write receives whole numbers only.
    return Tweens::To([shown] { return shown->value; }, write, to, duration)
        .SetTarget(Ref<Object>(engine::ObjectOf(label)));
}

} // namespace

Tween AnchoredPosition(RectTransform* rect, Vector2 end, float duration, bool snapping) {
    return PropertyTo<RectTransform, Vector2, &RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition>(
               rect, "AnchoredPosition", end, duration)
        .SetSnapping(snapping);
}

Tween AnchoredPositionX(RectTransform* rect, float end, float duration, bool snapping) {
    return AnchoredAxis(rect, 0, end, duration, snapping, "AnchoredPositionX");
}

Tween AnchoredPositionY(RectTransform* rect, float end, float duration, bool snapping) {
    return AnchoredAxis(rect, 1, end, duration, snapping, "AnchoredPositionY");
}

Tween AnchoredPosition3D(RectTransform* rect, Vector3 end, float duration, bool snapping) {
    return PropertyTo<RectTransform, Vector3, &RectTransform::anchoredPosition3D, &RectTransform::SetAnchoredPosition3D>(
               rect, "AnchoredPosition3D", end, duration)
        .SetSnapping(snapping);
}

Tween SizeDelta(RectTransform* rect, Vector2 end, float duration, bool snapping) {
    return PropertyTo<RectTransform, Vector2, &RectTransform::sizeDelta, &RectTransform::SetSizeDelta>(
               rect, "SizeDelta", end, duration)
        .SetSnapping(snapping);
}

Tween Fade(CanvasGroup* group, float end, float duration) {
    return PropertyTo<CanvasGroup, float, &CanvasGroup::alpha, &CanvasGroup::SetAlpha>(group, "Fade", end, duration);
}

Tween Fade(Graphic* graphic, float end, float duration) {
    if (!Check(graphic, "Fade")) return {};
    // Alpha is handled as one channel of the colour, so this passes its own reader and writer and
    // makes the check that PropertyTo would have made.
    return Tweens::ToProperty<float>(ObjectOf(graphic), &AlphaOf, &SetAlphaOf, end, duration);
}

Tween ColorTo(Graphic* graphic, Color end, float duration) {
    return PropertyTo<Graphic, Color, &Graphic::color, &Graphic::SetColor>(graphic, "ColorTo", end, duration);
}

Tween BlendableColor(Graphic* graphic, Color end, float duration) {
    // The true argument leads to BlendableToProperty, which reads the current colour during this
    // call.
    return PropertyTo<Graphic, Color, &Graphic::color, &Graphic::SetColor>(graphic, "BlendableColor", end, duration,
                                                                          true);
}

Tween FillAmount(Image* image, float end, float duration) {
    return PropertyTo<Image, float, &Image::fillAmount, &Image::SetFillAmount>(image, "FillAmount", end, duration);
}

Tween TextTo(Text* text, std::string end, float duration, bool richText) {
    return TypeText(text, std::move(end), duration, richText, "TextTo");
}

Tween TextTo(RichTextLabel* label, std::string end, float duration, bool richText) {
    return TypeText(label, std::move(end), duration, richText, "TextTo");
}

// Nothing is read from the label: the count starts at from, whatever text is there.
Tween Counter(Text* text, int from, int to, float duration) { return Count(text, from, to, duration, "Counter"); }

Tween Counter(RichTextLabel* label, int from, int to, float duration) {
    return Count(label, from, to, duration, "Counter");
}

} // namespace engine::tween
