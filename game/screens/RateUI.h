#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transient.h"
#include "framework/presentation/View.h"
#include "sdk/widgets/PopupRating.h"

namespace Game {

// The screen that hosts the SDK's rating prompt and turns the player's
// answer into the stored rating schedule the home screen reads. It lives in
// the game scene and is reused; the prompt is authored not to destroy itself.
class RateUI : public Kivo::View {
    ENGINE_OBJECT(RateUI, Kivo::View, "Game", 0)

public:
    RateUI() = default;
    RateUI(const RateUI& other) = default;

    engine::Ref<Ovix::PopupRating> _popupRating;

    void Initialize(Kivo::RootUI* rootUI) override;
    void Open(const engine::Args& data = {}) override;
    void Hide() override;
    // A rating of 4 or 5 ends the prompts for good; any other answer (or -1,
    // closed) allows one more five makeovers later.
    void HideRatingPopup(int star);

private:
    // The banners and MRECs this opening put away, to come back at its hide.
    engine::Transient<bool> _bannersDismissed;
};

} // namespace Game
