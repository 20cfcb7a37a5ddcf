#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Game {

class SplashSdk;

// The template of scene 0's splash canvas.
inline constexpr std::string_view kSplashCanvasPath = "Splash/SplashCanvas";

// Scene 0's only game component. While the publisher SDK starts it shows a
// loading bar with a riding hand and animated dots, then in fixed stages: waits
// for the SDK, shows the splash MREC, loads the game scene behind itself,
// pauses, loads the splash ad, asks the age prompt when due, shows the splash
// ad, logs how long it all took, hands the ads over to home and removes
// itself. It survives the scene switch, covering the game until the end.
class SplashManager : public engine::Behaviour {
    ENGINE_OBJECT(SplashManager, engine::Behaviour, "Game", 0)

public:
    // The hand travels this far from an empty to a full bar.
    static constexpr float kHandTravel = 828.0f;

    SplashManager() = default;
    SplashManager(const SplashManager& other) = default;

    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Ref<engine::Image> _loadingBar;
    engine::Ref<engine::Text> _loadingText;
    // Resource path of the age prompt's template; empty: no age prompt.
    std::string _popupAgeConsentPath;
    float _timeUpdateLoadingText = 0.5f;
    engine::Ref<engine::Transform> objHand;
    float _timeUpdating = 0.0f;
    std::string _dotsBuilder;
    int _curNumDots = 0;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

    void LoadingProccess(float processVal);
    void ResetUI();
    // Empty, one, two, three dots, and round again.
    void UpdateTextDots();
    engine::Routine StartLoading();

    // The SDK the splash talks to (the real facades unless a test put another).
    static void UseSdk(std::shared_ptr<SplashSdk> sdk);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine ShowAgeConsent(std::shared_ptr<bool> isShowDone);
    void FinishLoading(SplashSdk& sdk, float timeStartLoading);
};

} // namespace Game
