#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Rect.h"
#include "engine/outside/AnalyticsService.h"
#include "engine/outside/MediationNetwork.h"
#include "engine/outside/MediationStandIn.h"
#include "engine/outside/TestAdViews.h"
#include "engine/platform/Screen.h"
#include "engine/testing/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/game/GameTestSupport.h"

// The game as the player starts it (the splash, then the game scene), on a
// 1080 x 1920 phone at 420 dpi unless the test names another screen (its dpi
// then in proportion to its width), with the real SDK
// over the mediation network's scriptable stand-in: a test sees the ad
// requests as the network receives them and answers full-screen ads by
// closing them.
namespace GameTest {

// The stand-in's unit ids of the shipped SDK settings.
namespace AdUnits {
inline constexpr const char* Banner = "local-banner-0001";
inline constexpr const char* MRecTop = "local-mrec-0001";
inline constexpr const char* MRecBottom = "local-mrec-0002";
inline constexpr const char* Reward = "local-reward-0001";
} // namespace AdUnits

class SdkGameFixture : public ::testing::Test {
protected:
    using ViewFormat = engine::outside::MediationViewFormat;

    explicit SdkGameFixture(int screenWidth = 1080, int screenHeight = 1920) {
        analytics->AnswerAutomatically(engine::outside::DependencyStatus::Available);
        engine::outside::AnalyticsService::Use(analytics);
        engine::outside::MediationNetwork::Use(network);
        engine::Screen::SetResolution(screenWidth, screenHeight);
        // A phone of that resolution: 420 dpi at 1080 pixels wide, as the player's headless screen.
        engine::Screen::SetDpi(420.0f * static_cast<float>(screenWidth) / 1080.0f);
        StartFromTheSplash(world);
        // The splash's own full-screen ad, if it is still up, is closed.
        CloseFullScreenAd();
    }

    // The user closes the full-screen test ad; its callbacks reach the game.
    void CloseFullScreenAd() {
        if (network->IsOverlayOpen()) network->CloseAd();
        world.Step(3);
    }

    // Whether the network shows the view now.
    bool Shown(ViewFormat format, const std::string& unitId) const {
        const std::optional<engine::outside::MediationViewState> view = network->View(format, unitId);
        return view && view->exists && view->shown;
    }
    bool BannerShown() const { return Shown(ViewFormat::Banner, AdUnits::Banner); }
    bool TopMRecShown() const { return Shown(ViewFormat::MRec, AdUnits::MRecTop); }
    bool BottomMRecShown() const { return Shown(ViewFormat::MRec, AdUnits::MRecBottom); }

    // Where the network draws a view, in screen pixels from the bottom left.
    engine::Rect ViewRect(ViewFormat format, const std::string& unitId) const {
        const engine::Vector2 sizeDp = format == ViewFormat::MRec ? engine::Vector2(300.0f, 250.0f)
                                                                   : engine::Vector2(320.0f, 50.0f);
        return engine::outside::TestAdViewRect(*network->View(format, unitId), sizeDp, network->ScreenDensity());
    }

    // A UI object's rect in screen pixels from the bottom left.
    static engine::Rect ScreenRectOf(const engine::Component* ui) {
        return engine::RectTransformUtility::ScreenRect(dynamic_cast<const engine::RectTransform*>(ui->transform()));
    }

    // The network's calls from `mark` (an earlier size of calls()) on.
    std::vector<std::string> CallsSince(size_t mark) const {
        const std::vector<std::string> calls = network->calls();
        return {calls.begin() + static_cast<std::ptrdiff_t>(std::min(mark, calls.size())), calls.end()};
    }
    size_t CallMark() const { return network->calls().size(); }

    // The "ad_placement" of every analytics event of that name, in order.
    std::vector<std::string> Placements(const std::string& eventName) const {
        std::vector<std::string> found;
        for (const auto& event : analytics->events()) {
            if (event.name != eventName) continue;
            for (const auto& parameter : event.parameters)
                if (parameter.name == "ad_placement") found.push_back(std::get<std::string>(parameter.value));
        }
        return found;
    }

    engine::testing::World world;
    std::shared_ptr<engine::outside::FakeAnalyticsService> analytics =
        std::make_shared<engine::outside::FakeAnalyticsService>();
    std::shared_ptr<engine::outside::MediationStandIn> network = std::make_shared<engine::outside::MediationStandIn>();
};

} // namespace GameTest
