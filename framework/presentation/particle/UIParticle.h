#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transform.h"
#include "engine/core/Transient.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/presentation/particle/EffectSetting.h"

namespace Kivo {

class UIParticleSO;
struct ParticleSetup;

// The copies of one burst, filled as the burst spawns them.
using SpawnedEffects = std::vector<engine::Ref<engine::GameObject>>;

// Spawns bursts of pooled sprite copies that fly from a source to a target
// across the UI (the coin flight). Each burst follows a named setting of the
// UI effect asset; copies come from the "UIEffect" pool group and go back to
// it when they arrive. Flights and the completion wait run on scaled time.
class UIParticle : public engine::Behaviour {
    ENGINE_OBJECT(UIParticle, engine::Behaviour, "Kivo", 0)

public:
    // Coordinate mode of a request.
    enum class ETypeSpawn { UIToUI = 0, UIToWorld = 1, WorldToUI = 2, WorldToWorld = 3, WorldToWorld3D = 4 };

    UIParticle() = default;
    UIParticle(const UIParticle& other) = default;

    // Takes the settings of the configured UI effect asset and makes one
    // holder object per setting under the root canvas.
    void Initialize();
    // The same with a given asset (null: nothing).
    void Initialize(const UIParticleSO* asset);

    std::shared_ptr<SpawnedEffects> Spawn(const ParticleSetup& particleSetup);
    // Starts a burst; returns its copies (filled as they spawn) or null
    // without a template or without both ends.
    std::shared_ptr<SpawnedEffects> Spawn(ETypeSpawn typeSpawn, const std::string& name,
                                          engine::GameObject* effectPrefab, engine::Transform* from,
                                          engine::Transform* to, int num = -1,
                                          std::function<void()> onCompleted = nullptr);

    void DestroyEffect(const std::string& nameEffect);
    void DestroyAllEffects();

    // World point of a scene or UI object in the UI camera's space.
    engine::Vector3 ConvertToUICameraSpace(engine::Transform* pointTarget) const;

    const std::vector<EffectSetting>& EffectSettings() const { return *_effectSettings; }
    const std::vector<engine::Ref<engine::GameObject>>& ParentEffects() const { return *_parentEffects; }
    // The bursts still running, by key.
    const std::map<std::string, engine::RoutineHandle>& ActiveRoutines() const { return *_activeRoutines; }

private:
    // What a burst's routine knows of its own entry under its key: its handle
    // once started, and whether it has already ended (maybe in its first step).
    struct BurstEntry {
        engine::RoutineHandle handle;
        bool ended = false;
    };

    engine::Routine SpawnRoutine(ETypeSpawn typeSpawn, std::string name, engine::Ref<engine::GameObject> prefab,
                                 engine::Ref<engine::Transform> from, engine::Ref<engine::Transform> to, int num,
                                 std::function<void()> onCompleted, std::shared_ptr<SpawnedEffects> spawned,
                                 std::string key, std::shared_ptr<BurstEntry> entry);
    // A burst that ran to its end drops its key, unless a newer burst holds it.
    void EndBurst(const std::string& key, BurstEntry& entry);
    engine::Routine IESpawnEffect(bool is3D, std::string name, engine::Ref<engine::GameObject> prefab,
                                  engine::Vector3 source, engine::Vector3 target, int num,
                                  std::function<void()> onCompleted, std::shared_ptr<SpawnedEffects> spawned);
    void DoDropEffect(engine::GameObject* effect, std::shared_ptr<const EffectSetting> setting);
    void DoMoveTarget(engine::GameObject* effect, std::shared_ptr<const EffectSetting> setting);
    // The burst's own way points: its source, the authored points, its target.
    static void AddPaths(EffectSetting& setting);
    static void ReturnToPool(engine::Ref<engine::GameObject> effect);

    engine::Transient<std::map<std::string, engine::RoutineHandle>> _activeRoutines;
    engine::Transient<std::vector<engine::Ref<engine::GameObject>>> _parentEffects;
    engine::Transient<std::vector<EffectSetting>> _effectSettings;
    engine::Ref<engine::Transform> _canvasTransform;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::Camera> _uiCamera;
    engine::Ref<engine::Canvas> _canvas;
};

// A burst request.
struct ParticleSetup {
    UIParticle::ETypeSpawn typeSpawn = UIParticle::ETypeSpawn::UIToUI;
    std::string name;
    engine::GameObject* prefab = nullptr;
    engine::Transform* from = nullptr;
    engine::Transform* to = nullptr;
    int num = -1;
    std::function<void()> onCompleted;
};

} // namespace Kivo
