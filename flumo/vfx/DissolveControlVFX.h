#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

namespace engine {
class Graphic;
class Renderer;
} // namespace engine

namespace Flumo {

// Drives a dissolve shader: on start the object's renderer (or else its
// image, or else its raw image) gets its own copy of its material, and every
// frame that copy's "_DissolveThreshold" follows dissolveValue and its
// "_NoiseTex" the configured texture. When the component goes, the graphic
// gets its original material back and the copy is released.
class DissolveControlVFX : public engine::Behaviour {
    ENGINE_OBJECT(DissolveControlVFX, engine::Behaviour, "Flumo", 0)

public:
    static constexpr const char* kDissolveThreshold = "_DissolveThreshold";
    static constexpr const char* kNoiseTex = "_NoiseTex";

    DissolveControlVFX() = default;
    DissolveControlVFX(const DissolveControlVFX& other) = default;

    float dissolveValue = 0.0f;
    std::shared_ptr<engine::Texture2D> texture;

    // The copy this component drives (null before start or without a target).
    const std::shared_ptr<engine::Material>& material() const { return dissolveMaterialInstance.get(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Transient<std::shared_ptr<engine::Material>> dissolveMaterialInstance;
    // Where the copy went and what it replaced, to put back on destroy.
    engine::Transient<engine::Ref<engine::Renderer>> _renderer;
    engine::Transient<engine::Ref<engine::Graphic>> _graphic;
    engine::Transient<std::shared_ptr<engine::Material>> _originalMaterial;
};

} // namespace Flumo
