#pragma once

#include <string_view>

#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace Kivo {

// Sorting by height and layer assignment for 2D scenes.
class LayerUtils {
public:
    LayerUtils() = delete;

    static constexpr int sortingOrderDefault = 5000;

    // (baseSortingOrder - y) truncated toward zero, plus offset: the lower an
    // object stands, the later it draws, so it is in front.
    static int GetSortingOrder(engine::Vector3 position, int offset, int baseSortingOrder = sortingOrderDefault);
    // With applyToChildren, the whole hierarchy below gets it too, inactive objects included.
    static void SetLayer(engine::GameObject* go, int layer, bool applyToChildren = false);
    // The named layer on the object alone; an unknown name logs an error and
    // leaves the layer as it is.
    static void SetLayer(engine::GameObject* go, std::string_view nameLayer);
    // The named layer on the object and all its descendants, inactive ones
    // included; an unknown name logs an error and changes nothing.
    static void SetLayerAllChildren(engine::GameObject* go, std::string_view nameLayer);
};

} // namespace Kivo
