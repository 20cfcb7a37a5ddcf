#pragma once

namespace engine {

// The sizes a component reports to the layout (negative: no opinion). The
// layout asks every element for its horizontal input before reading widths,
// and for its vertical input (after the horizontal pass placed things)
// before reading heights.
class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // Among the elements of one object the highest priority with an opinion wins.
    virtual int layoutPriority() const = 0;
};

// A component that sets rect sizes or positions during layout.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// Places and sizes its children.
class ILayoutGroup : public ILayoutController {};

// Sizes its own rect; runs before the groups of the same object.
class ILayoutSelfController : public ILayoutController {};

// Can take its object out of its parent's layout.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

} // namespace engine
