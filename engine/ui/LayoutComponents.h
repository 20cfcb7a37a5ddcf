#pragma once

#include <vector>

namespace engine {

class GameObject;
class ILayoutController;
class ILayoutElement;

// The layout-relevant components of one object (active and enabled ones
// only), found with one pass over its components. While a layout rebuild
// runs the answers are cached per object, so the many size queries of one
// pass cost no repeated type tests; outside a rebuild every call looks again.
struct LayoutComponents {
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> selfControllers;   // fitters: run first
    std::vector<ILayoutController*> otherControllers;  // groups and the rest
    bool hasGroup = false;
    bool ignoresLayout = false;

    static const LayoutComponents& Of(const GameObject* gameObject);
    // Internal: the layout rebuilder opens and closes the cache around a rebuild.
    static void BeginCaching();
    static void EndCaching();
};

} // namespace engine
