/*
 * Combines the sizes reported by an object's layout elements into one number per property.
 * PropertyPick holds the selection rule; LayoutPropertyOf runs it for one property, while GetSizes
 * runs three picks over one walk of the elements. The axis getters forward to the width and height
 * getters, with axis 0 as horizontal and other values as vertical. Preferred sizes are raised to
 * the minimum both in GetSizes and in the single getters, so the two paths must change together to
 * keep giving equal answers.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutComponents.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// One property's pick over an object's elements, offered element by
// element: the highest priority with an opinion decides, the largest of them
// wins.
class PropertyPick {
public:
    explicit PropertyPick(float defaultValue) : _result(defaultValue) {}

    // An element of this priority cannot change the pick (its value need not be read).
    bool Outranked(int priority) const { return _any && priority < _highestPriority; }
    // Offers an element's value; true when it decides the pick now.
    bool Offer(int priority, float value) {
        // A negative value means no opinion and leaves the recorded priority alone, so a lower
        // element can still decide: -1 at priority 1, then 30 at priority 0, gives 30.
        if (Outranked(priority) || value < 0.0f) return false;
        // The first opinion replaces the default even when smaller, and a higher priority replaces
        // a larger value: 50 at priority 0, then 20 at priority 1, gives 20.
        if (!_any || priority > _highestPriority) {
            _result = value;
            _highestPriority = priority;
            _any = true;
            return true;
        }
        // Only equal priorities get here. The strict comparison keeps the earlier element as the
        // source on a tie.
        if (value > _result) {
            _result = value;
            return true;
        }
        return false;
    }
    float result() const { return _result; }

private:
    float _result;
    // The lowest 32-bit int, written as a subtraction because its magnitude does not fit in an int
    // literal. Whether anything was picked is told by _any, not by this value.
    int _highestPriority = -2147483647 - 1;
    bool _any = false;
};

// A template, so the size getters below read each element through a direct call.
template <class Property>
float LayoutPropertyOf(const RectTransform* rect, const Property& property, float defaultValue,
                       const ILayoutElement** source) {
    // Cleared before the early return, so the caller does not read a stale pointer.
    if (source) *source = nullptr;
    // Without a rect or game object the result is 0, whatever defaultValue is.
    if (!rect || !rect->gameObject()) return 0.0f;
    PropertyPick pick(defaultValue);
    for (const ILayoutElement* element : LayoutComponents::Of(rect).elements()) {
        const int priority = element->layoutPriority();
        if (pick.Outranked(priority)) continue;
        // Offer must stay on the left of the &&, since it has to run even when no source is
        // wanted. It returns true at each change of lead, so source ends on the final winner.
        if (pick.Offer(priority, property(*element)) && source) *source = element;
    }
    return pick.result();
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

LayoutSizes LayoutUtility::GetSizes(const RectTransform* rect, int axis) {
    if (!rect || !rect->gameObject()) return {};
    // The picks are independent: one element may decide the minimum while another, of a different
    // priority, decides the preferred size.
    PropertyPick min(0.0f), preferred(0.0f), flexible(0.0f);
    for (const ILayoutElement* element : LayoutComponents::Of(rect).elements()) {
        const int priority = element->layoutPriority();
        if (!min.Outranked(priority)) min.Offer(priority, axis == 0 ? element->minWidth() : element->minHeight());
        if (!preferred.Outranked(priority))
            preferred.Offer(priority, axis == 0 ? element->preferredWidth() : element->preferredHeight());
        if (!flexible.Outranked(priority))
            flexible.Offer(priority, axis == 0 ? element->flexibleWidth() : element->flexibleHeight());
    }
    // A minimum of 80 with a preferred size of 50 reports 80 as preferred.
    return {min.result(), Mathf::Max(min.result(), preferred.result()), flexible.result()};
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
