#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem;

// Draws the particles of the ParticleSystem on its object: one quad per
// particle in the xy plane, turned by the particle's rotation, sized by its
// current size in its simulation space's units, tinted by its current colour
// and the material's, textured by the material's main texture.
class ParticleSystemRenderer : public Renderer {
    ENGINE_OBJECT(ParticleSystemRenderer, Renderer, "engine", 0)

public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer& other) = default;

    Bounds bounds() const override;
    void AppendBatches(DrawBatchList& out) const override;

private:
    // Calls `visit(centre, halfSize, rotation, colour)` per particle, in world space.
    template <class Visit>
    void ForEachQuad(const ParticleSystem& system, Visit visit) const;
};

} // namespace engine
