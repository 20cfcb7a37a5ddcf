#pragma once

#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// Limits the graphics below it to the shape of the graphic on its own
// object (drawn or not: showMaskGraphic). Raycasts outside its rect miss
// everything below it.
class Mask : public UIBehaviour, public ICanvasRaycastFilter {
    ENGINE_OBJECT(Mask, UIBehaviour, "engine", 0)

public:
    Mask() = default;
    Mask(const Mask& other) = default;

    bool showMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value);
    // The graphic whose shape masks (null when the object has none).
    Graphic* graphic() const;
    // Enabled and with a graphic to mask with.
    bool MaskEnabled() const;

    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void MarkGraphicsBelowDirty();

    bool _showMaskGraphic = true;
};

} // namespace engine
