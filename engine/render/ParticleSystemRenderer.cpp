/*
 * Turns living particles into textured quads. ForEachQuad takes each one from its simulation frame
 * to world space, and both bounds and AppendBatches go through it, so they work from the same
 * centres and sizes.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

template <class Visit>
void ParticleSystemRenderer::ForEachQuad(const ParticleSystem& system, Visit visit) const {
    // Positions and sizes are in the simulation frame's units; its scale
    // turns them into world units (a canvas's scale factor, say).
    const Transform* frame = system.simulationFrame();
    // The x scale stands for the whole frame, made positive so that a mirrored frame doesn't turn
    // sizes negative. Size 2 under a scale of 0.5 gives a half size of 0.5.
    const float unit = frame ? std::fabs(frame->lossyScale().x) : 1.0f;
    for (const Particle& particle : system.particles()) {
        const Vector3 centre = frame ? frame->TransformPoint(particle.position) : particle.position;
        visit(centre, 0.5f * system.CurrentSize(particle) * unit, particle.rotation, system.CurrentColor(particle));
    }
}

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* system = gameObject()->GetComponent<ParticleSystem>();
    if (!system || system->particleCount() == 0) return Bounds(transform()->position(), Vector3::zero);
    bool first = true;
    Vector3 low;
    Vector3 high;
    ForEachQuad(*system, [&](Vector3 centre, float half, float, Color) {
        const Vector3 reach(half, half, 0.0f);
        // The first quad sets both corners; starting from the zero vectors would stretch the box
        // to the origin.
        low = first ? centre - reach : Vector3::Min(low, centre - reach);
        high = first ? centre + reach : Vector3::Max(high, centre + reach);
        first = false;
    });
    Bounds box;
    box.SetMinMax(low, high);
    return box;
}

void ParticleSystemRenderer::AppendBatches(DrawBatchList& out) const {
    const ParticleSystem* system = gameObject()->GetComponent<ParticleSystem>();
    // Leaving before Add keeps an empty batch out of the list.
    if (!system || system->particleCount() == 0) return;
    DrawBatch& batch = out.Add();
    const Material* material = sharedMaterial().get();
    // Without a material the quads have no texture and keep the particles' own colours.
    batch.texture = material ? material->mainTexture() : nullptr;
    batch.blend = blendMode();
    batch.vertices.reserve(static_cast<std::size_t>(system->particleCount()) * 4);
    batch.indices.reserve(static_cast<std::size_t>(system->particleCount()) * 6);
    const Color materialColor = material ? material->color() : Color::white;
    static const Vector2 kUvs[4] = {Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f), Vector2(1.0f, 1.0f),
                                    Vector2(0.0f, 1.0f)};
    ForEachQuad(*system, [&](Vector3 centre, float half, float rotation, Color color) {
        const float radians = rotation * Mathf::Deg2Rad;
        const Vector3 across(std::cos(radians) * half, std::sin(radians) * half, 0.0f);
        // `across` turned a quarter turn. At 90 degrees and half size 1, across is (0, 1) and up
        // is (-1, 0), so the first corner lies at (1, -1) from the centre.
        const Vector3 up(-across.y, across.x, 0.0f);
        // Same order as kUvs, so each corner gets its own texture corner.
        const Vector3 corners[4] = {centre - across - up, centre + across - up, centre + across + up,
                                    centre - across + up};
        batch.AddQuad(corners, kUvs, Color32(color * materialColor));
    });
}

} // namespace engine
