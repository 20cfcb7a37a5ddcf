#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/Skin.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/core/GameManager.h"
#include "game/makeover/MakeOver.h"
#include "game/makeover/Part.h"
#include "tests/game/GameTestSupport.h"

namespace GameTest {

// A one-item choice of a category wearing `skin`.
inline Game::Part OneItem(Game::PartType type, const std::string& skin, int indexPart = 0) {
    Game::PartInfor item;
    item.PartName = skin;
    item.IdPart = skin;
    item.indexPart = indexPart;
    Game::Part part;
    part.partType = type;
    part.PartInfors = std::make_shared<std::vector<Game::PartInfor>>(std::vector<Game::PartInfor>{item});
    return part;
}

// Whether the rig wears every attachment of the data's skin `name`.
template <class Rig>
bool Wears(Rig* rig, const std::string& name) {
    const engine::Skeleton* skeleton = rig->skeleton();
    if (!skeleton || !skeleton->skin()) return false;
    const std::shared_ptr<const engine::Skin> expected = skeleton->data().FindSkin(name);
    if (!expected || expected->attachmentCount() == 0) return false;
    bool all = true;
    expected->ForEachAttachment([&](int slot, const std::string& attachment, const engine::RegionAttachment& region) {
        if (skeleton->skin()->GetAttachment(slot, attachment) != &region) all = false;
    });
    return all;
}

template <class Rig>
std::string PlayingAnim(Rig* rig) {
    const auto* entry = rig->animator() ? rig->animator()->GetCurrent(0) : nullptr;
    return entry && entry->animation ? entry->animation->name : std::string();
}

// The game scene, started, with a makeover selected (its screen and the base
// chooser open) but no base chosen yet.
class MakeOverFixture : public GameSceneFixture {
protected:
    MakeOverFixture() {
        world.Step();
        hub = Game::GameManager::Instance();
        hub->SelectGameMakeOver();
        mode = dynamic_cast<Game::MakeOver*>(hub->CurrentGame());
    }

    // Base chosen, as the base chooser's Make Now does it for the mode.
    Game::MakeOver* Begin(int baseId = 0) {
        hub->InitGameMakeOver(baseId);
        hub->CurrentGame()->StartGame();
        return mode;
    }

    Kivo::UIManager* ui() { return Kivo::Main::UI(); }

    // The effect sounds playing now, by id and pitch.
    std::vector<std::pair<std::string, float>> PlayingSounds() const {
        std::vector<std::pair<std::string, float>> found;
        for (const auto& playing : sound->GetListMusicInfos())
            if (playing.IsPlaying()) found.emplace_back(playing.soundData.id, playing.audioSource->pitch());
        return found;
    }

    Game::GameManager* hub = nullptr;
    Game::MakeOver* mode = nullptr;
};

} // namespace GameTest
