#include "game/screens/RateUI.h"

#include "game/core/GameData.h"
#include "game/core/GameMode.h"
#include "sdk/ads/AdsManager.h"

namespace Game {

namespace {

constexpr int kLowestGoodRating = 4;
// Rated well: the count passes the home screen's limit for good.
constexpr int kCountAfterGoodRating = 2;
constexpr int kMakeoversToNextPrompt = 5;

} // namespace

void RateUI::Initialize(Kivo::RootUI* rootUI) {
    View::Initialize(rootUI);
    // Made once; bound to this screen so a destroyed screen is never called.
    if (Ovix::PopupRating* prompt = _popupRating.Get()) {
        const engine::Ref<RateUI> self = this;
        prompt->OnPopupHide.Add([self](int star) {
            if (RateUI* screen = self.Get()) screen->HideRatingPopup(star);
        });
    }
}

void RateUI::Open(const engine::Args& data) {
    View::Open(data);
    Ovix::PopupRating* prompt = _popupRating.Get();
    if (!prompt) {
        // Nothing to ask with: gone at once, the schedule untouched.
        Hide();
        return;
    }
    prompt->Show(nullptr);
    Ovix::AdsManager::DismissBannerMRecs();
    _bannersDismissed = true;
}

void RateUI::Hide() {
    View::Hide();
    if (!*_bannersDismissed) return;
    _bannersDismissed = false;
    Ovix::AdsManager::RestoreBannerMRecs();
}

void RateUI::HideRatingPopup(int star) {
    if (star >= kLowestGoodRating) {
        GameData::ShowRateCount(kCountAfterGoodRating);
    } else {
        GameData::ShowRateLevel(GameData::CountPlay(GameMode::MakeOver) + kMakeoversToNextPrompt);
    }
    GameData::ShowRateCount(GameData::ShowRateCount() + 1);
    Hide();
}

} // namespace Game
