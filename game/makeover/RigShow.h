#pragma once

#include <string>
#include <vector>

namespace engine {
class Component;
}

namespace Game::RigShow {

// A stored skin list ("a,b,c") as its names.
std::vector<std::string> SplitSkins(const std::string& skins);

// The animation kinds of the animation catalogue.
inline constexpr int kIdle = 0;
inline constexpr int kTransition = 1;
inline constexpr int kWin = 2;

// Plays a random animation of one kind of a base, looped on track 0.
void PlayRandomAnim(engine::Component* skeleton, int baseId, int kind);

// Dresses a shown character and lets it dance: the screens that show a saved
// character play a win animation of the first base whatever its own base.
void DressDancing(engine::Component* skeleton, const std::vector<std::string>& skins);

} // namespace Game::RigShow
