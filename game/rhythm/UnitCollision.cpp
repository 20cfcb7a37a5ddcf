#include "game/rhythm/UnitCollision.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "game/core/Const.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/RigUtility.h"
#include "game/makeover/SO_AnimData.h"
#include "game/rhythm/BaseNote.h"
#include "game/rhythm/MusicDance.h"

namespace Game {

namespace {

// The dance animations of base 0's win list.
constexpr int kDanceBase = 0;
constexpr int kWinAnimations = 2;

BaseNote* NoteOf(engine::Collider2D* other) {
    if (!other || !other->CompareTag(Const::Tag::Note)) return nullptr;
    return other->GetComponent<BaseNote>();
}

} // namespace

void UnitCollision::OnTriggerEnter2D(engine::Collider2D* other) {
    BaseNote* note = NoteOf(other);
    // Only play counts: notes rewound up through the dancer are no catches.
    if (!note || GameManager::Instance()->GameState != GameState::Play) return;
    note->Collision();
    if (MusicDance* mode = musicDance.Get()) {
        mode->PlayVFX(other->transform()->position());
        mode->IncreaseCombo();
    }
    SO_AnimData* animations = DataManager::Instance()->AnimData.Get();
    if (animations) RigUtility::PlayAnim(skel.Get(), animations->GetRandomAnim(kDanceBase, kWinAnimations), true, 0, 1.0f);
}

// A caught note has vanished into the catcher and goes back to the pool as
// it leaves; one that only passed through on a rewind stays for the replay.
void UnitCollision::OnTriggerExit2D(engine::Collider2D* other) {
    BaseNote* note = NoteOf(other);
    if (note && note->IsCollision) note->CollisionExit();
}

} // namespace Game
