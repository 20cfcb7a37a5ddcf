/*
 * Answers lookups of layers, tags and sorting layers from one shared table. The table is filled
 * the first time it is asked for: built-in entries first, then whatever a registered reader puts
 * in through Set. A run-time reset empties it, so the next lookup fills it again.
 */
#include "engine/core/Layers.h"

#include <optional>
#include <utility>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"

namespace engine {

namespace {

struct LayerState {
    // Empty until the first lookup, and again after a reset.
    std::optional<ProjectLayers> table;
    bool reading = false;
};

LayerState& State() {
    static LayerState state;
    return state;
}

// Kept apart from LayerState so that a reset drops the table but not the reader.
ProjectLayers::Reader& ReaderSlot() {
    static ProjectLayers::Reader reader;
    return reader;
}

// Read again after a reset, so a test that changed the table leaves no trace.
const RuntimeResetRegistrar kReset{[] { State().table.reset(); }};

} // namespace

// Array slots are layer numbers, so "UI" is layer 5. The slots not named here stay empty and count
// as unused.
ProjectLayers ProjectLayers::BuiltIn() {
    ProjectLayers table;
    table.layers[0] = "Default";
    table.layers[5] = "UI";
    table.tags = {"Untagged", "MainCamera"};
    table.sortingLayers = {SortingLayerEntry{"Default", 0}};
    return table;
}

const ProjectLayers& ProjectLayers::Current() {
    LayerState& state = State();
    if (!state.table) {
        // Filling the table first also makes a nested call skip this block. The reading flag
        // covers a reader that causes a reset. With no reader, the built-in table stays.
        state.table = BuiltIn();
        // The reader may look layers up itself (through its warnings, say):
        // it sees the built-in table meanwhile.
        if (ReaderSlot() && !state.reading) {
            state.reading = true;
            ReaderSlot()();
            state.reading = false;
        }
    }
    return *state.table;
}

// Calling this before the first lookup fills the table, so the reader is not run until after a
// reset.
void ProjectLayers::Set(ProjectLayers table) { State().table = std::move(table); }

void ProjectLayers::SetReader(Reader reader) { ReaderSlot() = std::move(reader); }

int LayerMask::NameToLayer(std::string_view name) {
    const ProjectLayers& table = ProjectLayers::Current();
    for (int layer = 0; layer < ProjectLayers::kLayerCount; ++layer) {
        // Without the empty check, an empty name would match the first unused slot.
        if (!table.layers[layer].empty() && table.layers[layer] == name) return layer;
    }
    Console::LogWarning("Unknown layer \"" + std::string(name) + "\"");
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= ProjectLayers::kLayerCount) return {};
    return ProjectLayers::Current().layers[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        // The test keeps -1 out of the shift. With the built-in table, "Default" and "UI" give 1 |
        // 32 = 33. The unsigned type lets layer 31 use the top bit.
        if (layer >= 0) mask |= 1u << layer;
    }
    return static_cast<int>(mask);
}

bool Tags::Exists(std::string_view tag) {
    for (const std::string& known : All()) {
        if (known == tag) return true;
    }
    return false;
}

const std::vector<std::string>& Tags::All() { return ProjectLayers::Current().tags; }

const std::vector<SortingLayerEntry>& SortingLayer::layers() { return ProjectLayers::Current().sortingLayers; }

int SortingLayer::NameToID(std::string_view name) {
    for (const SortingLayerEntry& entry : layers()) {
        if (entry.name == name) return entry.id;
    }
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    for (const SortingLayerEntry& entry : layers()) {
        if (entry.id == id) return entry.name;
    }
    return {};
}

// The place is the index in the list, not the id: an entry with id 7 listed second gives 1.
int SortingLayer::GetLayerValueFromID(int id) {
    const std::vector<SortingLayerEntry>& entries = layers();
    for (std::size_t place = 0; place < entries.size(); ++place) {
        if (entries[place].id == id) return static_cast<int>(place);
    }
    return 0;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const std::vector<SortingLayerEntry>& entries = layers();
    for (std::size_t place = 0; place < entries.size(); ++place) {
        if (entries[place].name == name) return static_cast<int>(place);
    }
    return 0;
}

} // namespace engine
