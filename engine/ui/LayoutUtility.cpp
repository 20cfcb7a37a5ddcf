#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutComponents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The property over the object's elements: the highest priority with an
// opinion decides, the largest of them wins. A template, so the size getters
// below read each element through a direct call.
template <class Property>
float LayoutPropertyOf(const RectTransform* rect, const Property& property, float defaultValue,
                       const ILayoutElement** source) {
    if (source) *source = nullptr;
    if (!rect || !rect->gameObject()) return 0.0f;
    float result = defaultValue;
    int highestPriority = -2147483647 - 1;
    bool any = false;
    for (const ILayoutElement* element : LayoutComponents::Of(rect->gameObject()).elements) {
        const int priority = element->layoutPriority();
        if (any && priority < highestPriority) continue;
        const float value = property(*element);
        if (value < 0.0f) continue;
        if (!any || priority > highestPriority) {
            result = value;
            highestPriority = priority;
            any = true;
            if (source) *source = element;
        } else if (value > result) {
            result = value;
            if (source) *source = element;
        }
    }
    return result;
}

float PropertyOf(const RectTransform* rect, float (ILayoutElement::*getter)() const) {
    return LayoutPropertyOf(rect, [getter](const ILayoutElement& e) { return (e.*getter)(); }, 0.0f, nullptr);
}

} // namespace

float LayoutUtility::GetLayoutProperty(const RectTransform* rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    return LayoutPropertyOf(rect, property, defaultValue, nullptr);
}

float LayoutUtility::GetLayoutProperty(const RectTransform* rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue, const ILayoutElement** source) {
    return LayoutPropertyOf(rect, property, defaultValue, source);
}

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float LayoutUtility::GetMinWidth(const RectTransform* rect) { return PropertyOf(rect, &ILayoutElement::minWidth); }
float LayoutUtility::GetPreferredWidth(const RectTransform* rect) {
    return Mathf::Max(PropertyOf(rect, &ILayoutElement::minWidth), PropertyOf(rect, &ILayoutElement::preferredWidth));
}
float LayoutUtility::GetFlexibleWidth(const RectTransform* rect) {
    return PropertyOf(rect, &ILayoutElement::flexibleWidth);
}
float LayoutUtility::GetMinHeight(const RectTransform* rect) { return PropertyOf(rect, &ILayoutElement::minHeight); }
float LayoutUtility::GetPreferredHeight(const RectTransform* rect) {
    return Mathf::Max(PropertyOf(rect, &ILayoutElement::minHeight), PropertyOf(rect, &ILayoutElement::preferredHeight));
}
float LayoutUtility::GetFlexibleHeight(const RectTransform* rect) {
    return PropertyOf(rect, &ILayoutElement::flexibleHeight);
}

} // namespace engine
