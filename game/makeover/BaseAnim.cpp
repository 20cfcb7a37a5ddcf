/*
 * Reads one character's animation names from JSON and picks a random name from the list asked for.
 * The getters share Pick, and the random source is a parameter, so a caller can pass a function
 * with a fixed answer to get a repeatable choice.
 */
#include "game/makeover/BaseAnim.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "game/rhythm/AssetFields.h"

namespace Game {

namespace {

std::string Pick(const std::vector<std::string>& names, const RandomIndex& random) {
    if (names.empty()) return {};
    const int last = static_cast<int>(names.size()) - 1;
    // The source gets the count and its answer is clamped: with three names it is called with 3,
    // and an answer of 3 becomes index 2 instead of reading past the end. An empty function gives
    // the first name.
    const int index = random ? std::clamp(random(last + 1), 0, last) : 0;
    return names[static_cast<size_t>(index)];
}

} // namespace

RandomIndex EngineRandomIndex() {
    return [](int count) { return engine::Random::Range(0, count); };
}

void BaseAnim::Read(const engine::JsonFields& fields) {
    fields.Read("BaseId", BaseId);
    ReadAssetRef(fields, "SkelChar", SkelChar);
    fields.Read("AnimsIdle", AnimsIdle);
    fields.Read("AnimsTransition", AnimsTransition);
    fields.Read("AnimsWin", AnimsWin);
    fields.Read("AnimLose", AnimLose);
}

std::string BaseAnim::GetRandomAnim(int animId, const RandomIndex& random) const {
    switch (animId) {
        case 0: return GetRandomAnimIdle(random);
        case 1: return GetRandomAnimTransition(random);
        case 2: return GetRandomAnimWin(random);
        default: return GetRandomAnimLose(random);
    }
}

std::string BaseAnim::GetRandomAnimIdle(const RandomIndex& random) const { return Pick(AnimsIdle, random); }
std::string BaseAnim::GetRandomAnimTransition(const RandomIndex& random) const { return Pick(AnimsTransition, random); }
std::string BaseAnim::GetRandomAnimWin(const RandomIndex& random) const { return Pick(AnimsWin, random); }
std::string BaseAnim::GetRandomAnimLose(const RandomIndex& random) const { return Pick(AnimLose, random); }

} // namespace Game
