#pragma once

#include <vector>

namespace engine {

class GameObject;
class ILayoutController;
class ILayoutElement;

// The layout-relevant components of one object (active and enabled ones
// only), found with one pass over its components. The answers are cached per
// object until a component anywhere joins, leaves, or changes whether it is
// active and enabled, so the many size queries of a rebuild, and the rebuilds
// of a steady screen, cost no repeated type tests.
struct LayoutComponents {
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> selfControllers;   // fitters: run first
    std::vector<ILayoutController*> otherControllers;  // groups and the rest
    bool hasGroup = false;
    bool ignoresLayout = false;

    static const LayoutComponents& Of(const GameObject* gameObject);
    // Internal: the layout rebuilder brackets each rebuild; within it an
    // answer once given is kept to the end, whatever changes meanwhile.
    static void BeginCaching();
    static void EndCaching();
};

} // namespace engine
