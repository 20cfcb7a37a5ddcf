/*
 * Keeps the scene list in one process-wide deque that Register fills and the other methods read.
 * Register rejects bad or duplicate entries before appending, so a lookup by index or name matches
 * at most one. Entries are not removed here, so the pointers handed out stay valid as more scenes
 * register.
 */
#include "engine/scenes/BuildList.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace engine {

namespace {
// A deque, so entries keep their address while later ones register.
std::deque<BuildList::Entry>& Scenes() {
    // Created on first use, because registrars in other .cpp files may run before this file's
    // statics.
    static std::deque<BuildList::Entry> scenes;
    return scenes;
}
} // namespace

void BuildList::Register(int index, std::string name, Builder builder) {
    if (index < 0) throw std::logic_error("Scene '" + name + "' needs a build index of 0 or more.");
    if (name.empty()) throw std::logic_error("The scene at build index " + std::to_string(index) + " needs a name.");
    if (!builder) throw std::logic_error("Scene '" + name + "' has no builder.");
    for (const Entry& e : Scenes()) {
        if (e.index == index)
            throw std::logic_error("Build index " + std::to_string(index) + " is taken by scene '" + e.name +
                                   "'; scene '" + name + "' can't have it too.");
        if (e.name == name) throw std::logic_error("Two scenes are named '" + name + "'.");
    }
    Scenes().push_back(Entry{index, std::move(name), std::move(builder)});
}

// Counts entries, not the highest index plus one: indices 0 and 2 give 2.
int BuildList::count() { return static_cast<int>(Scenes().size()); }

const BuildList::Entry* BuildList::Find(int index) {
    for (const Entry& e : Scenes())
        if (e.index == index) return &e;
    return nullptr;
}

const BuildList::Entry* BuildList::Find(std::string_view name) {
    for (const Entry& e : Scenes())
        if (e.name == name) return &e;
    return nullptr;
}

std::string BuildList::NameOf(int index) {
    const Entry* e = Find(index);
    return e ? e->name : std::string();
}

std::vector<const BuildList::Entry*> BuildList::Entries() {
    std::vector<const Entry*> all;
    for (const Entry& e : Scenes()) all.push_back(&e);
    // Registration order across .cpp files is not fixed, so 1, 0 becomes 0, 1 here; only the
    // pointers are sorted.
    std::sort(all.begin(), all.end(), [](const Entry* a, const Entry* b) { return a->index < b->index; });
    return all;
}

} // namespace engine
