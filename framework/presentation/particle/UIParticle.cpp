/*
 * Turns a request for a burst into pooled copies that fly from a source to a target under the
 * canvas. Initialize has to run first: it takes in the settings and makes one holder per setting,
 * and a burst later finds both by name. Spawn starts SpawnRoutine, which fixes the two end points
 * once; IESpawnEffect then clones the setting, launches the copies and waits an average flight
 * time before calling the completion. A copy runs on its own tweens: an optional drop chains into
 * the move, whose end returns the copy to the pool. The map of active routines lets a new burst
 * replace a waiting one.
 */
#include "framework/presentation/particle/UIParticle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/assets/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "framework/kernel/ConfigInit.h"
#include "framework/kernel/GameConfigsManager.h"
#include "framework/kernel/Logg.h"
#include "framework/kernel/Main.h"
#include "framework/kernel/utils/ListUtils.h"
#include "framework/presentation/UIManager.h"
#include "framework/presentation/particle/ParticleTexts.h"
#include "framework/presentation/particle/UIParticleSO.h"
#include "framework/services/pooling/PoolManager.h"

ENGINE_METHOD(Kivo::UIParticle, Initialize);

namespace Kivo {

namespace {

// Seconds of a path tween's segments: fine enough for a smooth arc.
constexpr int kPathSubdivisions = 10;

// Only the position tween comes through here; the scale tweens take the plain ease whatever the
// kind. A value outside the enum falls back to linear.
void ApplyEase(engine::Tween& tween, TypeAnimation kind, engine::Ease ease, const engine::AnimationCurve& curve) {
    if (kind == TypeAnimation::Curve)
        tween.SetEase(curve);
    else if (kind == TypeAnimation::Ease)
        tween.SetEase(ease);
    else
        tween.SetEase(engine::Ease::Linear);
}

engine::Tween PathTween(engine::Transform* transform, std::vector<engine::Vector3> points, float duration,
                        engine::PathType type) {
    return engine::tween::Path(transform, std::move(points), duration, type, engine::PathMode::Full3D,
                               kPathSubdivisions);
}

} // namespace

// Without configs, init data or a configured path the asset stays null. The overload then still
// resolves the cameras and the canvas but has no settings, so later bursts find no match and spawn
// nothing.
void UIParticle::Initialize() {
    const UIParticleSO* asset = nullptr;
    GameConfigsManager* configs = Main::Configs();
    ConfigInit* init = configs ? configs->init() : nullptr;
    if (init && !init->data.uiParticleSO.empty()) asset = engine::Resources::Load<UIParticleSO>(init->data.uiParticleSO);
    Initialize(asset);
}

void UIParticle::Initialize(const UIParticleSO* asset) {
    _mainCamera = engine::Camera::main();
    engine::Canvas* canvas = nullptr;
    if (UIManager* ui = Main::UI()) canvas = ui->GetCanvas();
    // Without the UI module the spawner still works under its own canvas.
    if (!canvas) canvas = GetComponentInParent<engine::Canvas>();
    _canvas = canvas;
    // Null when the canvas has no camera. ConvertToUICameraSpace then answers the zero vector,
    // unless the canvas is an overlay.
    _uiCamera = canvas ? canvas->worldCamera() : nullptr;
    _canvasTransform = canvas ? canvas->transform() : transform();

    _effectSettings = std::vector<EffectSetting>();
    // Copies the settings by value, so the spawner owns its list, while the way-point lists inside
    // remain shared with the asset.
    if (asset) *_effectSettings = asset->EffectSettings();
    if (_effectSettings->empty()) return;

    _parentEffects = std::vector<engine::Ref<engine::GameObject>>();
    for (const EffectSetting& setting : *_effectSettings) {
        // The holder carries the setting's name because IESpawnEffect finds it again by comparing
        // names, not by index.
        engine::GameObject* holder = engine::GameObject::Create(setting.name);
        _parentEffects->emplace_back(holder);
        holder->transform()->SetParent(_canvasTransform.Get(), true);
        // Set after parenting, so the local scale is one relative to the canvas whatever the
        // parenting made of it.
        holder->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    }
}

std::shared_ptr<SpawnedEffects> UIParticle::Spawn(const ParticleSetup& setup) {
    return Spawn(setup.typeSpawn, setup.name, setup.prefab, setup.from, setup.to, setup.num, setup.onCompleted);
}

// A null result means that nothing was started. A list can still stay empty, for example when the
// name matches no setting.
std::shared_ptr<SpawnedEffects> UIParticle::Spawn(ETypeSpawn typeSpawn, const std::string& name,
                                                  engine::GameObject* effectPrefab, engine::Transform* from,
                                                  engine::Transform* to, int num, std::function<void()> onCompleted) {
    if (!effectPrefab) {
        Logg::LogError(ParticleTexts::kPrefabNull);
        return nullptr;
    }
    // The burst key is made of both ends.
    if (!from || !to) {
        Logg::LogError(ParticleTexts::kEndsNull);
        return nullptr;
    }
    // Name "Coin" from instance 12 to instance 34 gives "Coin_12_34". Bursts that differ in the
    // name or in either end therefore run side by side.
    const std::string key =
        name + "_" + std::to_string(from->GetInstanceID()) + "_" + std::to_string(to->GetInstanceID());
    // A new burst between the same ends replaces the waiting one: copies in
    // flight go on, but the earlier completion never comes.
    auto found = _activeRoutines->find(key);
    if (found != _activeRoutines->end()) {
        // The handle is read through the iterator, so the stop has to come before the erase.
        StopCoroutine(found->second);
        _activeRoutines->erase(found);
    }
    auto spawned = std::make_shared<SpawnedEffects>();
    // Shared by this call and the routine, since the routine may reach its end before its handle
    // has been stored.
    auto entry = std::make_shared<BurstEntry>();
    entry->handle = StartCoroutine(SpawnRoutine(typeSpawn, name, effectPrefab, from, to, num, std::move(onCompleted),
                                                spawned, key, entry));
    // A burst that already ended inside StartCoroutine has been through EndBurst; storing its
    // handle now would leave a key that nothing removes until the next burst with the same key.
    if (!entry->ended && !entry->handle.IsNull()) (*_activeRoutines)[key] = entry->handle;
    return spawned;
}

void UIParticle::EndBurst(const std::string& key, BurstEntry& entry) {
    // Set even when the map holds no such key, because Spawn reads it right after a start that
    // finished at once.
    entry.ended = true;
    auto found = _activeRoutines->find(key);
    if (found != _activeRoutines->end() && found->second == entry.handle) _activeRoutines->erase(found);
}

// Takes values and Refs rather than plain references or pointers: the routine's frame outlives the
// call to Spawn, and either end or the template can be destroyed in the meantime.
engine::Routine UIParticle::SpawnRoutine(ETypeSpawn typeSpawn, std::string name,
                                         engine::Ref<engine::GameObject> prefab, engine::Ref<engine::Transform> from,
                                         engine::Ref<engine::Transform> to, int num,
                                         std::function<void()> onCompleted, std::shared_ptr<SpawnedEffects> spawned,
                                         std::string key, std::shared_ptr<BurstEntry> entry) {
    if (!from || !to) {
        EndBurst(key, *entry);
        co_return;
    }
    // The positions are read once per burst, so an end that moves later does not bend the flight.
    engine::Vector3 source = from->position();
    engine::Vector3 target = to->position();
    bool is3D = false;
    // Only the world side of a pair is converted, as the UI side is used where it stands. The 3D
    // mode converts neither end and makes the copies keep their own scale.
    switch (typeSpawn) {
        case ETypeSpawn::UIToUI: break;
        case ETypeSpawn::UIToWorld: target = ConvertToUICameraSpace(to.Get()); break;
        case ETypeSpawn::WorldToUI: source = ConvertToUICameraSpace(from.Get()); break;
        case ETypeSpawn::WorldToWorld:
            source = ConvertToUICameraSpace(from.Get());
            target = ConvertToUICameraSpace(to.Get());
            break;
        case ETypeSpawn::WorldToWorld3D: is3D = true; break;
    }
    engine::Routine nested =
        IESpawnEffect(is3D, std::move(name), prefab, source, target, num, std::move(onCompleted), spawned);
    // The key stays in the map until the nested routine is through, so the completion is called
    // while the burst is still listed.
    co_yield std::move(nested);
    EndBurst(key, *entry);
}

// An unknown name, a missing or inactive holder, a missing pool or a lost template ends the burst
// early, with no copies and without calling the completion.
engine::Routine UIParticle::IESpawnEffect(bool is3D, std::string name, engine::Ref<engine::GameObject> prefab,
                                          engine::Vector3 source, engine::Vector3 target, int num,
                                          std::function<void()> onCompleted,
                                          std::shared_ptr<SpawnedEffects> spawned) {
    const EffectSetting* authored = nullptr;
    for (const EffectSetting& setting : *_effectSettings) {
        // The first match wins when two settings share a name.
        if (setting.name == name) {
            authored = &setting;
            break;
        }
    }
    if (!authored) co_return;
    // A clone, so the ends, count and completion of this burst never reach the authored setting.
    // It is held by a shared pointer because the tweens of slow copies can outlive this routine.
    auto setting = std::make_shared<EffectSetting>(authored->Clone());
    setting->SetPointSpawn(source);
    setting->SetPointTarget(target);
    // Zero or less keeps the authored count: with 10 authored, -1 gives 10 copies and 3 gives 3.
    if (num > 0) setting->numberOfEffects = num;
    setting->OnCompleted = std::move(onCompleted);
    // Needs both ends set above, as AddPaths reads them. The other kinds build their course from
    // the ends alone and ignore the way points.
    if (setting->typeMove == TypeMove::Beziers || setting->typeMove == TypeMove::CatmullRom ||
        setting->typeMove == TypeMove::Path)
        AddPaths(*setting);

    engine::GameObject* holder = nullptr;
    for (const engine::Ref<engine::GameObject>& parent : *_parentEffects) {
        if (parent && parent->name() == setting->name) {
            holder = parent.Get();
            break;
        }
    }
    if (!holder || !holder->activeInHierarchy()) co_return;
    PoolManager* pool = Main::Pool();
    if (!pool || !prefab) co_return;

    std::shared_ptr<const EffectSetting> shared = setting;
    for (int i = 0; i < setting->numberOfEffects; ++i) {
        auto* effect = pool->Spawn<engine::GameObject>(ParticleTexts::kPoolGroup, prefab.Get(),
                                                       _canvasTransform.Get(), 1);
        if (!effect) continue;
        if (effect->transform()->parent() != holder->transform()) effect->transform()->SetParent(holder->transform());
        // A world position, set after the parenting so that the change of parent cannot shift it.
        effect->transform()->SetPosition(setting->pointSpawn());
        // A reused copy can still have the scale its last flight ended with.
        if (!is3D) effect->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
        // Listed before the launch, so a copy that goes straight back for unusable way points
        // still appears in the caller's list.
        spawned->emplace_back(effect);
        if (setting->isDrop)
            DoDropEffect(effect, shared);
        else
            DoMoveTarget(effect, shared);
    }

    // One estimate for the whole burst: durations and delays are drawn per copy, so some copies
    // may still be flying when the completion is called.
    const float wait = setting->CompletionWait();
    if (wait > 0.0f) {
        co_yield engine::WaitForSeconds(wait);
    } else {
        // Without a positive wait the routine still yields once, which keeps the completion out of
        // the step that launched the copies.
        co_yield nullptr;
    }
    if (setting->OnCompleted) setting->OnCompleted();
}

void UIParticle::DoDropEffect(engine::GameObject* effect, std::shared_ptr<const EffectSetting> setting) {
    engine::Transform* t = effect->transform();
    const float duration = setting->timeDrop.RandomValue();
    // The random vector is at most one unit long, so a radius of 2 scatters the copies up to 2
    // units around the source.
    const engine::Vector3 point = setting->pointSpawn() + engine::Random::insideUnitSphere() * setting->sphereRadius;
    engine::Tween move = engine::tween::Move(t, point, duration, false);
    move.SetDelay(setting->delayDrop.RandomValue());
    if (setting->isScaleDrop) {
        const float start = setting->scaleDropStart;
        t->SetLocalScale(engine::Vector3(start, start, start));
        // Draws a delay of its own, so the scaling can start before or after the move, though both
        // last equally long.
        engine::tween::Scale(t, setting->scaleDropEnd, duration)
            .SetDelay(setting->delayDrop.RandomValue())
            .SetEase(setting->easeDrop);
    }
    ApplyEase(move, setting->typeAnimationDrop, setting->easeDrop, setting->curveDrop);
    engine::Ref<engine::GameObject> ref(effect);
    // Refs, because the copy or the spawner may be destroyed before the tween ends. Without the
    // spawner there is no move phase, and the copy goes straight back.
    engine::Ref<UIParticle> self(this);
    move.OnComplete([self, ref, setting] {
        if (!ref) return;
        // Clears a drop scaling that began later and is still running, so it cannot fight the
        // scaling of the move phase.
        engine::Tweens::Kill(engine::Ref<engine::Object>(ref->transform()), false);
        if (self)
            self->DoMoveTarget(ref.Get(), setting);
        else
            ReturnToPool(ref);
    });
}

void UIParticle::DoMoveTarget(engine::GameObject* effect, std::shared_ptr<const EffectSetting> setting) {
    engine::Transform* t = effect->transform();
    const float duration = setting->timeMove.RandomValue();
    // Drawn once and used for both the scaling and the move, so they start and end together.
    const float delay = setting->delayMove.RandomValue();
    if (setting->isScaleMove) {
        const float start = setting->scaleMoveStart;
        t->SetLocalScale(engine::Vector3(start, start, start));
        engine::tween::Scale(t, setting->scaleMoveTarget, duration).SetDelay(delay).SetEase(setting->easeMove);
    }
    // The spawn point, not where a drop left the copy. The Around and Sin courses are therefore
    // laid out from the source itself.
    const engine::Vector3 from = setting->pointSpawn();
    const engine::Vector3 to = setting->pointTarget();
    const std::vector<engine::Vector3> paths = setting->paths ? *setting->paths : std::vector<engine::Vector3>();
    engine::Ref<engine::GameObject> ref(effect);
    engine::Tween move;
    switch (setting->typeMove) {
        case TypeMove::Straight: move = engine::tween::Move(t, to, duration, false); break;
        case TypeMove::Beziers:
            // The count includes the ends AddPaths put in: 4 authored points and 2 ends make 6 and
            // pass, while 3 and 2 make 5 and are refused.
            if (paths.empty() || paths.size() % 3 != 0) {
                Logg::LogError(ParticleTexts::kBezierCount);
                // The scaling started above is already bound to this transform; left alone it
                // would go on resizing the copy after its return to the pool.
                engine::Tweens::Kill(engine::Ref<engine::Object>(t), false);
                ReturnToPool(ref);
                return;
            }
            move = PathTween(t, paths, duration, engine::PathType::CubicBezier);
            break;
        case TypeMove::CatmullRom:
            // Two authored points and both ends are just enough.
            if (paths.size() < 4) {
                Logg::LogError(ParticleTexts::kCatmullRomCount);
                engine::Tweens::Kill(engine::Ref<engine::Object>(t), false);
                ReturnToPool(ref);
                return;
            }
            move = PathTween(t, paths, duration, engine::PathType::CatmullRom);
            break;
        case TypeMove::Path: move = PathTween(t, paths, duration, engine::PathType::Linear); break;
        case TypeMove::DoJump:
            move = engine::tween::Jump(t, to, setting->jumpPower.RandomValue(), setting->jumpNumber, duration, false);
            break;
        case TypeMove::Around: {
            const float x = setting->midPointOffsetX.RandomValue();
            const float y = setting->height.RandomValue();
            const float z = setting->midPointOffsetZ.RandomValue();
            // The offset is measured from the source, not from halfway: source (1, 0, 0) with
            // offset (2, 3, 0) bends the arc through (3, 3, 0).
            move = PathTween(t, {from, from + engine::Vector3(x, y, z), to}, duration, engine::PathType::CatmullRom);
            break;
        }
        case TypeMove::Sin: {
            // Fewer than two points cannot span source to target: the ends alone.
            const int count = std::max(2, setting->pointsCount);
            std::vector<engine::Vector3> points;
            points.reserve(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i) {
                // With 5 points f runs 0, 0.25, 0.5, 0.75, 1. The sine raises the second point by
                // the height, lowers the fourth, and leaves the ends and the middle practically on
                // the line. At least two points keep the divisor above zero.
                const float f = static_cast<float>(i) / static_cast<float>(count - 1);
                const float clamped = std::clamp(f, 0.0f, 1.0f);
                engine::Vector3 point = from + (to - from) * clamped;
                // The height is drawn anew for each point, so a wide range gives an uneven wave.
                point.y += std::sin(2.0f * std::numbers::pi_v<float> * f) * setting->height.RandomValue();
                points.push_back(point);
            }
            move = PathTween(t, std::move(points), duration, engine::PathType::CatmullRom);
            break;
        }
        default: {
            // An unknown kind leaves the copy where it is; it still goes back
            // to the pool once its time is up, so it is never lost.
            move = engine::Tweens::DelayedCall(duration, [] {}, false);
            // Bound to the transform so that killing the transform's tweens finds this call as it
            // finds a real move.
            move.SetTarget(engine::Ref<engine::Object>(t));
            break;
        }
    }
    move.SetDelay(delay);
    ApplyEase(move, setting->typeAnimationMove, setting->easeMove, setting->curveMove);
    // Captures only the copy, so the return works even when the spawner is gone. Tweens are
    // cleared first, so none follows the copy into the pool.
    move.OnComplete([ref] {
        if (!ref) return;
        engine::Tweens::Kill(engine::Ref<engine::Object>(ref->transform()), false);
        ReturnToPool(ref);
    });
}

void UIParticle::AddPaths(EffectSetting& setting) {
    // The burst gets its own list: the authored points stay as authored, and
    // every burst runs from its own source through them to its own target.
    auto points = setting.paths ? std::make_shared<std::vector<engine::Vector3>>(*setting.paths)
                                : std::make_shared<std::vector<engine::Vector3>>();
    // An end that is already among the points is not added twice: source A with points A, B gives
    // A, B, target.
    if (std::find(points->begin(), points->end(), setting.pointSpawn()) == points->end())
        ListUtils::AddFirstList(*points, setting.pointSpawn());
    if (std::find(points->begin(), points->end(), setting.pointTarget()) == points->end())
        ListUtils::AddLastList(*points, setting.pointTarget());
    setting.paths = std::move(points);
}

// Static, so tween callbacks can use it without a living spawner. When there is no pool the copy
// is only hidden.
void UIParticle::ReturnToPool(engine::Ref<engine::GameObject> effect) {
    if (!effect) return;
    if (PoolManager* pool = Main::Pool()) {
        pool->Despawn(effect.Get());
    } else {
        effect->SetActive(false);
    }
}

// The name is that of a pool group, not of a setting; an unknown group is ignored.
void UIParticle::DestroyEffect(const std::string& nameEffect) {
    PoolManager* pool = Main::Pool();
    if (pool && pool->HasGroup(nameEffect)) pool->DestroyAllInGroup(nameEffect);
}

// Clears the whole group, copies in flight included. Waiting routines are not stopped, so their
// completions are still called.
void UIParticle::DestroyAllEffects() {
    if (PoolManager* pool = Main::Pool()) pool->DestroyAllInGroup(ParticleTexts::kPoolGroup);
}

// A camera-based canvas needs two steps, from world to screen by the main camera and from screen
// to world by the UI camera. On an overlay canvas screen points serve as positions directly. A
// null point, a missing camera it needs or a failed projection gives the zero vector.
engine::Vector3 UIParticle::ConvertToUICameraSpace(engine::Transform* pointTarget) const {
    if (!pointTarget) return engine::Vector3();
    engine::Canvas* canvas = _canvas.Get();
    engine::Camera* mainCamera = _mainCamera.Get();
    engine::Camera* uiCamera = _uiCamera.Get();
    // No canvas at all counts as an overlay.
    const bool overlay = !canvas || canvas->renderMode() == engine::RenderMode::ScreenSpaceOverlay;
    if (!overlay) {
        if (!mainCamera || !uiCamera) return engine::Vector3();
        engine::Vector3 screen = mainCamera->WorldToScreenPoint(pointTarget->position());
        // The z of a screen point is its depth before the camera; a negative one lies behind,
        // where the projection would come out mirrored.
        if (screen.z < 0.0f) {
            Logg::LogWarning(ParticleTexts::kBehindCamera);
            return engine::Vector3();
        }
        engine::Vector3 world = uiCamera->ScreenToWorldPoint(screen);
        // The depth came from the main camera and means nothing to the canvas, so the point is
        // flattened to z 0.
        world.z = 0.0f;
        return world;
    }
    const engine::Vector3 position = pointTarget->position();
    // The x and y of a UI object are taken as the screen point, so this branch does without the
    // main camera.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(pointTarget)) {
        auto world = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
            rect, engine::Vector2(position.x, position.y), uiCamera);
        return world ? *world : engine::Vector3();
    }
    if (!mainCamera) return engine::Vector3();
    return mainCamera->WorldToScreenPoint(position);
}

} // namespace Kivo
