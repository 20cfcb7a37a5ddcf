#pragma once

#include <functional>

#include "engine/ui/ILayoutElement.h"

namespace engine {

class RectTransform;

// An object's three layout sizes on one axis (preferred is at least min).
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// Reads the combined layout sizes of an object: for each value, the active
// and enabled layout elements on the object with the highest priority that
// have an opinion (a value of 0 or more) decide, the largest of them wins.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
    // The three at once, reading each element once: what a layout group asks of every child.
    static LayoutSizes GetSizes(const RectTransform* rect, int axis);
    static float GetMinWidth(const RectTransform* rect);
    static float GetPreferredWidth(const RectTransform* rect);
    static float GetFlexibleWidth(const RectTransform* rect);
    static float GetMinHeight(const RectTransform* rect);
    static float GetPreferredHeight(const RectTransform* rect);
    static float GetFlexibleHeight(const RectTransform* rect);

    // The property over the object's elements, or `defaultValue` when none has an opinion.
    static float GetLayoutProperty(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& property,
                                   float defaultValue);
    // The same, also naming the element that decided (null when none did).
    static float GetLayoutProperty(const RectTransform* rect, const std::function<float(const ILayoutElement&)>& property,
                                   float defaultValue, const ILayoutElement** source);
};

} // namespace engine
