/*
 * Keeps up to three lists of raw receiver pointers and drives each one from its own tick call.
 * Registration arrives with one object already cast to the three interfaces, and the first cast
 * that is not null picks the list. The lists do not own their receivers, so a receiver must be
 * unregistered before it is destroyed, or the next tick or debug print would use a dead pointer.
 */
#include "framework/kernel/SubUpdateContainer.h"

#include "engine/text/Format.h"
#include "framework/kernel/LoopTexts.h"
#include "framework/kernel/Logg.h"

namespace Kivo {

void SubUpdateContainer::RegisterEntry(ISubUpdate* u, ISubFixedUpdate* f, ISubLateUpdate* l) {
    if (u)
        _subUpdates.Add(u);
    else if (f)
        _subFixedUpdates.Add(f);
    else if (l)
        _subLateUpdates.Add(l);
    else
        Logg::LogError(LoopTexts::kSubRegisterError);
}

// Tests the casts in the same order as RegisterEntry, so an object is looked for in the list it
// was added to. Changing one order without the other would leave objects behind.
void SubUpdateContainer::UnregisterEntry(ISubUpdate* u, ISubFixedUpdate* f, ISubLateUpdate* l) {
    if (u)
        _subUpdates.Remove(u);
    else if (f)
        _subFixedUpdates.Remove(f);
    else if (l)
        _subLateUpdates.Remove(l);
    else
        Logg::LogError(LoopTexts::kSubUnregisterError);
}

void SubUpdateContainer::Tick() {
    // Execute walks a copy of the list, so a receiver may register or unregister others, or
    // itself, from inside its tick.
    _subUpdates.Execute([](ISubUpdate* const& r) { r->Tick(); });
}

void SubUpdateContainer::FixedTick() {
    _subFixedUpdates.Execute([](ISubFixedUpdate* const& r) { r->FixedTick(); });
}

void SubUpdateContainer::LateTick() {
    _subLateUpdates.Execute([](ISubLateUpdate* const& r) { r->LateTick(); });
}

template <class R>
void SubUpdateContainer::DisplayList(std::string_view title, const std::vector<R*>& list) {
    if (list.empty()) {
        Logg::Log(std::string(LoopTexts::kDebugEmptyStart) + std::string(title) + std::string(LoopTexts::kDebugEmptyEnd));
        return;
    }
    Logg::Log(engine::Format(LoopTexts::kDebugListFormat, std::string(title), static_cast<int>(list.size())));
    for (R* receiver : list)
        Logg::Log(std::string(LoopTexts::kDebugItemStart) + ClassNames::ShortOf(*receiver) +
                  std::string(LoopTexts::kDebugItemEnd));
}

void SubUpdateContainer::DebugDisplay(std::string_view nameContainer) const {
    Logg::Log(std::string(LoopTexts::kDebugTitleStart) + std::string(nameContainer) +
              std::string(LoopTexts::kDebugTitleEnd));
    Logg::Log(engine::Format(LoopTexts::kDebugTotalsFormat, static_cast<int>(GetUpdates().size()),
                             static_cast<int>(GetFixedUpdates().size()), static_cast<int>(GetLateUpdates().size())));
    DisplayList(LoopTexts::kDebugSubUpdates, GetUpdates());
    DisplayList(LoopTexts::kDebugSubFixedUpdates, GetFixedUpdates());
    DisplayList(LoopTexts::kDebugSubLateUpdates, GetLateUpdates());
}

} // namespace Kivo
