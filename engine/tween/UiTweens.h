#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class RichTextLabel;
class Text;
} // namespace engine

// Tweens of UI properties. Each one has the component as its target: it dies
// with it and Tweens::Kill(component) stops it. Start values are taken at the
// tween's first update. A null component logs an error and gives an inert
// handle.
namespace engine::tween {

// --- rect transforms -------------------------------------------------------------
Tween AnchoredPosition(RectTransform* rect, Vector2 end, float duration, bool snapping = false);
Tween AnchoredPositionX(RectTransform* rect, float end, float duration, bool snapping = false);
Tween AnchoredPositionY(RectTransform* rect, float end, float duration, bool snapping = false);
// The anchored position with the local z.
Tween AnchoredPosition3D(RectTransform* rect, Vector3 end, float duration, bool snapping = false);
Tween SizeDelta(RectTransform* rect, Vector2 end, float duration, bool snapping = false);

// --- alpha and colour ---------------------------------------------------------------
Tween Fade(CanvasGroup* group, float end, float duration);
// The alpha of the graphic's colour (images, texts, rich-text labels...).
Tween Fade(Graphic* graphic, float end, float duration);
Tween ColorTo(Graphic* graphic, Color end, float duration);
// Adds its change to what other colour tweens do meanwhile, so several
// blendable colour tweens on one graphic add up.
Tween BlendableColor(Graphic* graphic, Color end, float duration);
Tween FillAmount(Image* image, float end, float duration);

// --- text ----------------------------------------------------------------------------
// Types the new text over the old one, character by character (markup tags
// travel whole when richText is set).
Tween TextTo(Text* text, std::string end, float duration, bool richText = true);
Tween TextTo(RichTextLabel* label, std::string end, float duration, bool richText = true);
// Counts from `from` to `to`, writing each whole number as decimal text; the
// text shows `from` at once.
Tween Counter(Text* text, int from, int to, float duration);
Tween Counter(RichTextLabel* label, int from, int to, float duration);

} // namespace engine::tween
