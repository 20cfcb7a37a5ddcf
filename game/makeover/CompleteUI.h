#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/skeleton/UISkeleton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "framework/presentation/View.h"

namespace Game {

struct SongInfor;

// The completion screen: the finished character dancing; Play starts the
// follow-up song, the dance mode after an odd count of makeovers, the piano
// after an even one.
class CompleteUI : public Kivo::View {
    ENGINE_OBJECT(CompleteUI, Kivo::View, "Game", 0)

public:
    CompleteUI() = default;
    CompleteUI(const CompleteUI& other) = default;

    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::UISkeleton> skel;
    engine::Ref<engine::RectTransform> _btnPlayRect;
    engine::Vector2 _btnPlayPosOrg;

    void Initialize(Kivo::RootUI* rootUI) override;
    void Open(const engine::Args& data = {}) override;
    void RefreshRig();
    // Places Play clear of the banner.
    void UpdateUI();
    void ClickBtnPlay();

    // The song after `countMixDone` finished makeovers (a count below 1 counts
    // as 1); the catalogue's first song when that one is missing.
    static const SongInfor* FollowUpSong(int countMixDone);
};

} // namespace Game
