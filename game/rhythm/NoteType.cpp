/*
 * Registers the lane names, so lanes can be matched by name.
 */
#include "game/rhythm/NoteType.h"

#include "engine/core/EnumRegistry.h"

ENGINE_ENUM(Game::NoteType, "NoteType", "Game",
            {{"Lane1", Game::NoteType::Lane1}, {"Lane2", Game::NoteType::Lane2}, {"Lane3", Game::NoteType::Lane3}});
