#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "game/core/ValuePairs.h"
#include "sdk/ads/AdTypes.h"

namespace Game {

struct SongInfor;

// One card of the song list: preview, play, or unlock the song for its coin
// price or for a rewarded ad. Unlocks are stored per music mode.
class ItemSong : public engine::Behaviour {
    ENGINE_OBJECT(ItemSong, engine::Behaviour, "Game", 0)

public:
    ItemSong() = default;
    ItemSong(const ItemSong& other) = default;

    engine::Ref<engine::Image> imgBg;
    engine::Ref<engine::Image> imgSelected;
    engine::Ref<engine::Image> imgIcon;
    std::vector<engine::Ref<engine::Image>> imgStar;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtPrice;
    engine::Ref<engine::Button> btnTry;
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::Button> btnUnlockCoin;
    engine::Ref<engine::Button> btnUnlockAds;
    Sprite2 sprSelect;
    std::vector<std::shared_ptr<engine::Sprite>> sprStar;

    // The song of the card; it points into the song catalogue.
    const SongInfor* songInfor() const { return *_songInfor; }

    void InitItemSong(const SongInfor* song);
    void UpdateButton(bool isUnlock);
    void SelectSong();
    void DeselectSong();
    // Stops the song's sound `delay` seconds of game time later; an earlier
    // scheduled stop stays scheduled.
    void StopAudio(float delay);

    void ClickTry();
    void CLickPlay();
    void ClickUnlockCoin();
    void ClickUnlockAds();
    // The answer of the unlock ad.
    void OnUnlockAdsDone(Ovix::AdShowStatus status, bool isEarned);
    void UnlockSong();

protected:
    void Start() override;

private:
    engine::Transient<const SongInfor*> _songInfor;
};

} // namespace Game
