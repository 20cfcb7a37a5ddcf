#include "game/screens/VFX.h"

#include "engine/core/GameObject.h"
#include "framework/kernel/Main.h"
#include "framework/services/pooling/PoolManager.h"

namespace Game {

void VFX::OnDisable() {
    if (*_returning) return;
    Kivo::PoolManager* pool = Kivo::Main::Pool();
    // On a mode's destroy path the pool has already forgotten its copies.
    if (!pool || gameObject()->IsMarkedForDestroy() || !pool->IsSpawned(this)) return;
    *_returning = true;
    pool->Despawn(this);
    *_returning = false;
}

} // namespace Game
