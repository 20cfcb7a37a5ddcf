#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutComponents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float LayoutUtility::GetLayoutProperty(const RectTransform* rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    return GetLayoutProperty(rect, property, defaultValue, nullptr);
}

float LayoutUtility::GetLayoutProperty(const RectTransform* rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue, const ILayoutElement** source) {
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

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}
float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetPreferredWidth(rect) : GetPreferredHeight(rect);
}
float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float LayoutUtility::GetMinWidth(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f);
}
float LayoutUtility::GetPreferredWidth(const RectTransform* rect) {
    return Mathf::Max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f),
                      GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f));
}
float LayoutUtility::GetFlexibleWidth(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f);
}
float LayoutUtility::GetMinHeight(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}
float LayoutUtility::GetPreferredHeight(const RectTransform* rect) {
    return Mathf::Max(GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f),
                      GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f));
}
float LayoutUtility::GetFlexibleHeight(const RectTransform* rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

} // namespace engine
