/*
 * Registers the unlock kinds with the engine's enum registry under their names.
 */
#include "game/rhythm/UnLockType.h"

#include "engine/core/EnumRegistry.h"

ENGINE_ENUM(Game::UnLockType, "UnLockType", "Game",
            {{"Free", Game::UnLockType::Free}, {"Gold", Game::UnLockType::Gold}, {"Ads", Game::UnLockType::Ads}});
