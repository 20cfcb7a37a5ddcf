/*
 * Registers the text names of both enums, which SO_PartData looks up again for its error lines.
 */
#include "game/makeover/PartTypes.h"

#include "engine/core/EnumRegistry.h"

ENGINE_ENUM(Game::PartType, "PartType", "Game",
            {{"Body", Game::PartType::Body},
             {"Head", Game::PartType::Head},
             {"Arm", Game::PartType::Arm},
             {"Leg", Game::PartType::Leg},
             {"Hat", Game::PartType::Hat},
             {"Wing", Game::PartType::Wing}});
// The values 0 to 4 also index SO_PartData::SprBGRarity, so a new rarity needs a background there
// and a higher kRarityCount.
ENGINE_ENUM(Game::PartRarity, "PartRarity", "Game",
            {{"Common", Game::PartRarity::Common},
             {"Uncommon", Game::PartRarity::Uncommon},
             {"Rare", Game::PartRarity::Rare},
             {"Epic", Game::PartRarity::Epic},
             {"Legendary", Game::PartRarity::Legendary}});
