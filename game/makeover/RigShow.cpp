/*
 * Dresses skeletons and starts looping animations picked at random from the catalogue that
 * DataManager holds. DressDancing sets the skins and then goes through PlayRandomAnim.
 */
#include "game/makeover/RigShow.h"

#include "engine/text/Utf8.h"
#include "game/core/DataManager.h"
#include "game/core/RigUtility.h"
#include "game/makeover/SO_AnimData.h"

namespace Game::RigShow {

namespace {

constexpr int kDancingBase = 0;

} // namespace

std::vector<std::string> SplitSkins(const std::string& skins) { return engine::Utf8::Split(skins, ','); }

void PlayRandomAnim(engine::Component* skeleton, int baseId, int kind) {
    DataManager* data = DataManager::Instance();
    const SO_AnimData* animations = data ? data->AnimData.Get() : nullptr;
    // Without a skeleton, a DataManager or a loaded catalogue the call does nothing, so
    // DressDancing may still have set the skins without starting an animation.
    if (!skeleton || !animations) return;
    RigUtility::PlayAnim(skeleton, animations->GetRandomAnim(baseId, kind), true);
}

void DressDancing(engine::Component* skeleton, const std::vector<std::string>& skins) {
    RigUtility::SetSkin(skeleton, skins);
    PlayRandomAnim(skeleton, kDancingBase, kWin);
}

} // namespace Game::RigShow
