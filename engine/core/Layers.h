#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A sorting layer: renderers and canvases draw layer by layer, in the order the
// project lists them; `id` is the layer's stable number, `value` its place.
struct SortingLayerEntry {
    std::string name;
    int id = 0;
};

// The project's layers, tags and sorting layers. The engine knows its own
// built-in entries; the project settings asset adds the game's. The table is
// read from that asset on first use (the assets floor registers the reader),
// and again after each run-time reset.
struct ProjectLayers {
    static constexpr int kLayerCount = 32;

    std::array<std::string, kLayerCount> layers;  // empty name: an unused layer
    std::vector<std::string> tags;
    std::vector<SortingLayerEntry> sortingLayers;  // in draw order
    // Pairs of layers whose 2D colliders never meet (the physics matrix's defaults).
    std::vector<std::pair<int, int>> ignoredCollisions;

    // "Default" and "UI"; tags "Untagged" and "MainCamera"; sorting layer "Default".
    static ProjectLayers BuiltIn();

    // The table in force.
    static const ProjectLayers& Current();
    static void Set(ProjectLayers table);

    using Reader = std::function<void()>;
    // The reader that fills the table from the project settings; it calls Set.
    static void SetReader(Reader reader);
};

class LayerMask {
public:
    // The layer's number, or -1 with a warning for a name the project lacks.
    static int NameToLayer(std::string_view name);
    // The layer's name, or empty for an unused or out-of-range number.
    static std::string LayerToName(int layer);
    // The bits of the named layers; an unknown name adds nothing (and warns).
    static int GetMask(std::initializer_list<std::string_view> names);
};

class Tags {
public:
    static bool Exists(std::string_view tag);
    static const std::vector<std::string>& All();
};

class SortingLayer {
public:
    // The layer's id, or 0 (the default layer) for an unknown name.
    static int NameToID(std::string_view name);
    // The name of the layer with this id, or empty.
    static std::string IDToName(int id);
    // The layer's place in the draw order (lower draws first), or 0 when unknown.
    static int GetLayerValueFromName(std::string_view name);
    static int GetLayerValueFromID(int id);
    static const std::vector<SortingLayerEntry>& layers();
};

} // namespace engine
