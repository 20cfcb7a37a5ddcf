/*
 * Computes draw order from height and assigns layers to objects, by number or by name. The named
 * forms look the name up once through FindLayer, then pass on the number. A null object is ignored
 * before any lookup, so it logs nothing.
 */
#include "framework/kernel/utils/LayerUtils.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/utils/UtilsTexts.h"

namespace Kivo {

namespace {

// The layer's number, or -1 after logging the error for an unknown name.
int FindLayer(std::string_view nameLayer) {
    const int layer = engine::LayerMask::NameToLayer(nameLayer);
    if (layer < 0) {
        Logg::LogError(std::string(UtilsTexts::kUnknownLayerPrefix) + std::string(nameLayer) +
                       std::string(UtilsTexts::kUnknownLayerSuffix));
    }
    return layer;
}

} // namespace

int LayerUtils::GetSortingOrder(engine::Vector3 position, int offset, int baseSortingOrder) {
    // With base 5000, y 2.5 and offset 3, 4997.5 truncates to 4997 and the result is 5000.
    return static_cast<int>(static_cast<float>(baseSortingOrder) - position.y) + offset;
}

void LayerUtils::SetLayer(engine::GameObject* go, int layer, bool applyToChildren) {
    if (!go) return;
    go->SetLayer(layer);
    if (!applyToChildren) return;
    engine::Transform* transform = go->transform();
    // Recurses depth first; each child sets its own layer before its children are visited.
    for (int i = 0; i < transform->childCount(); ++i) SetLayer(transform->GetChild(i)->gameObject(), layer, true);
}

void LayerUtils::SetLayer(engine::GameObject* go, std::string_view nameLayer) {
    if (!go) return;
    const int layer = FindLayer(nameLayer);
    // A failed lookup gives -1, which must not reach the object as a layer.
    if (layer >= 0) go->SetLayer(layer);
}

void LayerUtils::SetLayerAllChildren(engine::GameObject* go, std::string_view nameLayer) {
    if (!go) return;
    const int layer = FindLayer(nameLayer);
    if (layer >= 0) SetLayer(go, layer, true);
}

} // namespace Kivo
