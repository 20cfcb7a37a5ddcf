/*
 * Passes each tagged note that enters this trigger to its own CollisionDeathZone, which decides
 * whether it counts as a miss.
 */
#include "game/rhythm/CheckDeath.h"

#include "engine/core/GameObject.h"
#include "engine/physics2d/Collider2D.h"
#include "game/core/Const.h"
#include "game/rhythm/BaseNote.h"

namespace Game {

void CheckDeath::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other || !other->CompareTag(Const::Tag::Note)) return;
    if (BaseNote* note = other->GetComponent<BaseNote>()) note->CollisionDeathZone();
}

} // namespace Game
