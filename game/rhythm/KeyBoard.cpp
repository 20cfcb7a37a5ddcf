#include "game/rhythm/KeyBoard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "game/core/Const.h"
#include "game/core/GameManager.h"
#include "game/rhythm/Piano.h"

namespace Game {

namespace {

// The touch query: a point test, as a ray of this length with no direction.
constexpr float kTouchRayLength = 100.0f;
// Height of the key effect above the key's centre, in the touch pad's space.
constexpr float kHitEffectY = 0.7f;

bool InPlay() {
    GameManager* hub = GameManager::Instance();
    return hub && hub->GameState == GameState::Play;
}

} // namespace

void KeyBoard::InitKeyBoard(int keyIndex, Piano* piano) {
    _piano = piano;
    index = keyIndex;
    isPress = false;
}

void KeyBoard::OnSelectKeyBoard() {
    if (engine::SpriteRenderer* idle = sprKeyBoard.Get()) idle->gameObject()->SetActive(false);
    isPress = true;
}

void KeyBoard::OnDeselectKeyBoard() {
    if (engine::SpriteRenderer* idle = sprKeyBoard.Get()) idle->gameObject()->SetActive(true);
    isPress = false;
    if (BaseNote* note = HeldNote()) note->CollisionExit();
    _currentNote = nullptr;
}

void KeyBoard::Update() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            // Only a running song takes new presses; lifts count in every state.
            if (InPlay()) PressIfUnder(touch.fingerId, touch.position);
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled: LiftFinger(touch.fingerId); break;
        default: break;
        }
    }
    ReleaseIfNoFingerLeft();
}

void KeyBoard::PressIfUnder(int fingerId, engine::Vector2 screenPosition) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Vector3(screenPosition.x, screenPosition.y, 0.0f));
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(engine::Vector2(world.x, world.y), engine::Vector2::zero, kTouchRayLength,
                                   engine::LayerMask::GetMask({Const::Layer::KeyBoard}));
    if (!hit.collider || hit.collider->transform() != transform()) return;
    OnSelectKeyBoard();
    activeTouchIds->insert(fingerId);
}

void KeyBoard::LiftFinger(int fingerId) {
    if (activeTouchIds->erase(fingerId) == 0) return;
    // Of two fingers on one key, the first to lift releases it.
    OnDeselectKeyBoard();
}

void KeyBoard::ReleaseIfNoFingerLeft() {
    if (!isPress) return;
    const std::vector<engine::Touch>& touches = engine::Input::touches();
    const bool fingerLeft = std::any_of(touches.begin(), touches.end(), [this](const engine::Touch& touch) {
        return activeTouchIds->count(touch.fingerId) > 0;
    });
    if (fingerLeft) return;
    activeTouchIds->clear();
    OnDeselectKeyBoard();
}

void KeyBoard::OnTriggerEnter2D(engine::Collider2D* other) { HitNote(other); }

void KeyBoard::OnTriggerStay2D(engine::Collider2D* other) { HitNote(other); }

void KeyBoard::OnTriggerExit2D(engine::Collider2D* other) {
    if (BaseNote* note = _currentNote.Get(); note && other && note->gameObject() == other->gameObject())
        _currentNote = nullptr;
}

void KeyBoard::HitNote(engine::Collider2D* other) {
    // Notes rewound up through a held key on a revive are no hits.
    if (!isPress || !other || !InPlay() || !other->CompareTag(Const::Tag::Note)) return;
    BaseNote* note = other->GetComponent<BaseNote>();
    if (!note) return;
    _currentNote = note;
    if (!note->IsCollision) {
        if (Piano* piano = _piano.Get()) {
            piano->UpdateAnim();
            piano->PlayVFX(engine::Vector3(note->transform()->localPosition().x, kHitEffectY, 0.0f),
                           note->transform()->position());
        }
    }
    note->Collision();
}

BaseNote* KeyBoard::HeldNote() const {
    BaseNote* note = _currentNote.Get();
    if (!note || !note->gameObject()->activeInHierarchy() || !note->IsCollision) return nullptr;
    // A pooled note despawned and spawned again within one step keeps its
    // reference but is another note now, somewhere else.
    engine::Collider2D* key = collider2D.Get();
    engine::Collider2D* noteCollider = note->GetComponent<engine::Collider2D>();
    if (!key || !noteCollider || !key->IsTouching(noteCollider)) return nullptr;
    return note;
}

} // namespace Game
