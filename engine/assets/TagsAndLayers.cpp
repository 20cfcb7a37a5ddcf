// Reads the project's layers, tags and sorting layers from
// assets/Engine/TagsAndLayers.json into the table engine/core serves:
//
//   { "layers": [{"index": 8, "name": "KeyBoard"}],
//     "tags": ["Note", "Player"],
//     "sortingLayers": [{"name": "Default", "id": 0}, {"name": "Notes", "id": 1}],
//     "ignoredCollisions": [{"a": "KeyBoard", "b": "UI"}] }
//
// The file adds to the built-in entries; it cannot rename or drop them. A bad
// entry logs one error naming the file and the field and is left out.

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/JsonFields.h"
#include "engine/assets/Resources.h"
#include "engine/base/Console.h"
#include "engine/core/Layers.h"
#include "engine/platform/Files.h"

namespace engine {

namespace {

constexpr const char* kSettingsPath = "Engine/TagsAndLayers";

// The index starts at -1, outside the valid range, so a record whose index was never filled in is
// refused by AddLayers instead of landing on layer 0.
struct LayerRecord {
    int index = -1;
    std::string name;
    void Read(const JsonFields& fields) {
        fields.Read("index", index);
        fields.Read("name", name);
    }
};

// As with layers, the starting id of -1 fails the check in SetSortingLayers, so an unfilled id is
// not mistaken for the default layer's 0.
struct SortingLayerRecord {
    std::string name;
    int id = -1;
    void Read(const JsonFields& fields) {
        fields.Read("name", name);
        fields.Read("id", id);
    }
};

// A slot is written only while it is empty or already holds the same name, so the first name given
// to an index stays. With index 8 as "KeyBoard", a later entry naming 8 "Notes" is refused, while
// a repeated "KeyBoard" passes without an error.
void AddLayers(const JsonFields& fields, ProjectLayers& table) {
    std::vector<LayerRecord> layers;
    fields.ReadObjects("layers", layers);
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const LayerRecord& layer = layers[i];
        const std::string field = "layers[" + std::to_string(i) + "]";
        // The range test has to come first, because the next branches use the index to reach into
        // table.layers.
        if (layer.index < 0 || layer.index >= ProjectLayers::kLayerCount || layer.name.empty()) {
            fields.Error(field, "needs a name and an index from 0 to 31");
        } else if (!table.layers[layer.index].empty() && table.layers[layer.index] != layer.name) {
            fields.Error(field, "layer " + std::to_string(layer.index) + " is already \"" +
                                    table.layers[layer.index] + "\"");
        } else {
            table.layers[layer.index] = layer.name;
        }
    }
}

// Empty tags and tags already in the table, whether built in or added earlier in this loop, are
// skipped without an error line.
void AddTags(const JsonFields& fields, ProjectLayers& table) {
    std::vector<std::string> tags;
    fields.Read("tags", tags);
    for (const std::string& tag : tags) {
        bool known = false;
        for (const std::string& existing : table.tags) known = known || existing == tag;
        if (!tag.empty() && !known) table.tags.push_back(tag);
    }
}

// Unlike layers and tags, this list replaces the one in the table. When ReadObjects returns false,
// the early return leaves the existing list as it was.
void SetSortingLayers(const JsonFields& fields, ProjectLayers& table) {
    std::vector<SortingLayerRecord> records;
    if (!fields.ReadObjects("sortingLayers", records)) return;
    std::vector<SortingLayerEntry> layers;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const SortingLayerRecord& record = records[i];
        bool taken = false;
        // Only accepted entries count as taken. Given Notes/1, Notes/2 and UI/2, the second is
        // refused for its name, and the third still gets id 2.
        for (const SortingLayerEntry& entry : layers) taken = taken || entry.name == record.name || entry.id == record.id;
        if (record.name.empty() || record.id < 0 || taken) {
            fields.Error("sortingLayers[" + std::to_string(i) + "]", "needs a new name and a new id of 0 or more");
            continue;
        }
        layers.push_back(SortingLayerEntry{record.name, record.id});
    }
    // The default layer always exists; where the file leaves it out, it draws first.
    bool hasDefault = false;
    for (const SortingLayerEntry& entry : layers) hasDefault = hasDefault || (entry.name == "Default" && entry.id == 0);
    if (!hasDefault) {
        // An entry holding just the name or just the id of the default layer would clash with the
        // one inserted below, so it goes first. Notes/0, Default/3, UI/1 becomes Default/0, UI/1.
        std::erase_if(layers, [](const SortingLayerEntry& entry) { return entry.name == "Default" || entry.id == 0; });
        layers.insert(layers.begin(), SortingLayerEntry{"Default", 0});
    }
    table.sortingLayers = std::move(layers);
}

struct LayerPairRecord {
    std::string a;
    std::string b;
    void Read(const JsonFields& fields) {
        fields.Read("a", a);
        fields.Read("b", b);
    }
};

// Gives the lowest index holding the name, or -1. Unnamed slots are passed over, so an empty name
// matches nothing.
int LayerNumber(const ProjectLayers& table, const std::string& name) {
    for (int layer = 0; layer < ProjectLayers::kLayerCount; ++layer)
        if (!table.layers[layer].empty() && table.layers[layer] == name) return layer;
    return -1;
}

void AddIgnoredCollisions(const JsonFields& fields, ProjectLayers& table) {
    std::vector<LayerPairRecord> pairs;
    fields.ReadObjects("ignoredCollisions", pairs);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const int a = LayerNumber(table, pairs[i].a);
        const int b = LayerNumber(table, pairs[i].b);
        if (a < 0 || b < 0) {
            fields.Error("ignoredCollisions[" + std::to_string(i) + "]", "names a layer the project lacks");
            continue;
        }
        table.ignoredCollisions.emplace_back(a, b);
    }
}

// Starts from the built-in table and reaches Set on each path through the function, so a missing
// or unreadable file still leaves the project with the built-in entries.
void ReadProjectLayers() {
    ProjectLayers table = ProjectLayers::BuiltIn();
    const std::string file = Resources::FindAssetFile(kSettingsPath, {".json"});
    if (!file.empty()) {
        std::string error;
        const std::optional<std::string> text = Files::ReadText(file, &error);
        if (!text) {
            Console::LogError("Project settings: can't read '" + file + "' (" + error + ")");
        } else {
            JsonFields::ReadDocument(*text, "Project settings '" + std::string(kSettingsPath) + "'",
                                     [&table](const JsonFields& fields) {
                                         AddLayers(fields, table);
                                         AddTags(fields, table);
                                         SetSortingLayers(fields, table);
                                         // Runs after AddLayers because it turns names into
                                         // indices through the table: "KeyBoard" resolves to 8
                                         // only once the file's layers are in.
                                         AddIgnoredCollisions(fields, table);
                                     });
        }
    }
    ProjectLayers::Set(std::move(table));
}

// Construction during static initialisation only hands over the function pointer; the settings
// file is read when that reader is called.
struct ReaderRegistrar {
    ReaderRegistrar() { ProjectLayers::SetReader(&ReadProjectLayers); }
};
const ReaderRegistrar kReader;

} // namespace

} // namespace engine
