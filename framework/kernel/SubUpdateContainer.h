#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/kernel/ClassNames.h"
#include "framework/kernel/SubUpdateReceivers.h"
#include "framework/kernel/UpdateContainer.h"

namespace Kivo {

// A receiver registry that an object owns to tick its own sub-parts, one
// duplicate-free list per tick kind. The owner decides when to tick.
class SubUpdateContainer {
public:
    const std::vector<ISubUpdate*>& GetUpdates() const { return _subUpdates.GetUpdates(); }
    const std::vector<ISubFixedUpdate*>& GetFixedUpdates() const { return _subFixedUpdates.GetUpdates(); }
    const std::vector<ISubLateUpdate*>& GetLateUpdates() const { return _subLateUpdates.GetUpdates(); }

    // Adds the object to the container of the first interface it implements.
    template <class T>
    void Register(T* obj) {
        RegisterEntry(dynamic_cast<ISubUpdate*>(obj), dynamic_cast<ISubFixedUpdate*>(obj),
                      dynamic_cast<ISubLateUpdate*>(obj));
    }
    template <class T>
    void Unregister(T* obj) {
        UnregisterEntry(dynamic_cast<ISubUpdate*>(obj), dynamic_cast<ISubFixedUpdate*>(obj),
                        dynamic_cast<ISubLateUpdate*>(obj));
    }

    void Tick();
    void FixedTick();
    void LateTick();

    // Writes the contents to the log.
    void DebugDisplay(std::string_view nameContainer) const;

private:
    void RegisterEntry(ISubUpdate* u, ISubFixedUpdate* f, ISubLateUpdate* l);
    void UnregisterEntry(ISubUpdate* u, ISubFixedUpdate* f, ISubLateUpdate* l);
    template <class R>
    static void DisplayList(std::string_view title, const std::vector<R*>& list);

    UpdateContainer<ISubUpdate*> _subUpdates;
    UpdateContainer<ISubFixedUpdate*> _subFixedUpdates;
    UpdateContainer<ISubLateUpdate*> _subLateUpdates;
};

} // namespace Kivo
