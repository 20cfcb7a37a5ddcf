#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class GameObject;
class ILayoutController;
class ILayoutElement;
class Transform;

// The layout-relevant components of one object (active and enabled ones
// only), found with one pass over its components. The answers are cached per
// object until a component anywhere joins, leaves, or changes whether it is
// active and enabled, so the many size queries of a rebuild, and the rebuilds
// of a steady screen, cost no repeated type tests.
//
// An object has few layout components: they are kept inline, in the cache's
// own entry, so reading them costs no trip to other memory; an object with
// more keeps them all in a list of its own.
class LayoutComponents {
public:
    LayoutComponents() = default;
    LayoutComponents(const LayoutComponents&) = delete;
    LayoutComponents& operator=(const LayoutComponents&) = delete;

    std::span<ILayoutElement* const> elements() const;
    std::span<ILayoutController* const> selfControllers() const;   // fitters: run first
    std::span<ILayoutController* const> otherControllers() const;  // groups and the rest
    bool hasControllers() const;
    bool hasGroup = false;
    bool ignoresLayout = false;

    static const LayoutComponents& Of(const GameObject* gameObject);
    // The same answer, asked through the object's transform (saves a visit to the object).
    static const LayoutComponents& Of(const Transform* transform);
    // Internal: the layout rebuilder brackets each rebuild; within it an
    // answer once given is kept to the end, whatever changes meanwhile.
    static void BeginCaching();
    static void EndCaching();
    // The rebuild running now, a number never given twice in a run (0: none running).
    static std::uint64_t CurrentRebuild();

    // Internal: refills the answer for one object.
    void Fill(const GameObject* gameObject);

private:
    static constexpr std::uint8_t kInlineElements = 2;
    static constexpr std::uint8_t kInlineControllers = 2;
    struct SpillLists {
        std::vector<ILayoutElement*> elements;
        std::vector<ILayoutController*> controllers;  // self controllers first
        std::size_t selfCount = 0;
    };

    void AddElement(ILayoutElement* element);
    void AddController(ILayoutController* controller, bool self);
    // Moves the inline lists to the spill lists, which hold every entry from then on.
    void Spill();

    ILayoutElement* _elements[kInlineElements] = {};
    ILayoutController* _controllers[kInlineControllers] = {};  // self controllers first
    std::uint8_t _elementCount = 0;
    std::uint8_t _selfCount = 0;
    std::uint8_t _otherCount = 0;
    bool _spilled = false;
    std::unique_ptr<SpillLists> _spill;  // the lists when more than fit inline
};

} // namespace engine
