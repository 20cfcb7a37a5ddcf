#include "game/rhythm/UnitCollision.h"

#include "engine/core/GameObject.h"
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

// The dance after a catch: a win animation of the first base.
constexpr int kDanceBase = 0;
constexpr int kWinAnimKind = 2;

BaseNote* NoteOf(engine::Collider2D* other) {
    if (!other->gameObject()->CompareTag(Const::Tag::Note)) return nullptr;
    return other->GetComponent<BaseNote>();
}

} // namespace

void UnitCollision::InitCollision(MusicDance* mode) { musicDance = mode; }

void UnitCollision::OnTriggerEnter2D(engine::Collider2D* other) {
    BaseNote* caught = NoteOf(other);
    if (!caught) return;
    // Only a note that comes down onto the dancer in play is a catch: the
    // revive's rewind carries notes back up through it.
    if (GameManager::Instance()->GameState != GameState::Play) return;
    caught->Collision();
    if (MusicDance* mode = musicDance.Get()) {
        mode->PlayVFX(other->transform()->position());
        mode->IncreaseCombo();
    }
    const SO_AnimData* anims = DataManager::Instance()->AnimData.Get();
    if (anims) RigUtility::PlayAnim(skel.Get(), anims->GetRandomAnim(kDanceBase, kWinAnimKind), true, 0, 1.0f);
}

// A caught note has vanished into the catcher and goes back to the pool as
// it leaves; one that only passed through on the rewind stays for the replay.
void UnitCollision::OnTriggerExit2D(engine::Collider2D* other) {
    BaseNote* leaving = NoteOf(other);
    if (leaving && leaving->IsCollision) leaving->CollisionExit();
}

} // namespace Game
