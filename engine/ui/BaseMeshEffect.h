#pragma once

#include "engine/ui/IMeshModifier.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/VertexHelper.h"

namespace engine {

class Graphic;

// Base of the mesh effects: while active and enabled, ModifyMesh runs on the
// mesh of the graphic on the same object whenever it rebuilds. Enabling,
// disabling or changing an effect marks that graphic's vertices dirty.
class BaseMeshEffect : public UIBehaviour, public IMeshModifier {
    ENGINE_OBJECT(BaseMeshEffect, UIBehaviour, "engine", 0)

public:
    BaseMeshEffect() = default;
    BaseMeshEffect(const BaseMeshEffect& other) = default;

    // The graphic on the same object (null when none).
    Graphic* graphic() const;
    void ModifyMesh(VertexHelper& vh) override = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override;
    // Tells the graphic to rebuild (call from setters of effect settings).
    void SetGraphicDirty();
};

} // namespace engine
