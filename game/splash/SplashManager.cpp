/*
 * Runs the loading splash: it waits for the SDK, loads the game scene behind itself, shows the ads
 * and the age prompt, then destroys itself. Start launches one coroutine that goes through the
 * stages in a fixed order, while Update independently animates the dots. Stages report to a single
 * bar, each adding its full weight when it ends, however it ended. Waits on the SDK and the ads
 * have time limits, so a silent service cannot hold the player here. SDK calls go through a
 * replaceable SplashSdk object.
 */
#include "game/splash/SplashManager.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/scenes/Instantiate.h"
#include "engine/scenes/SceneManager.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "game/scenes/GameScene.h"
#include "game/screens/HomeUI.h"
#include "game/splash/SplashSdk.h"
#include "sdk/core/ScreenUtils.h"
#include "sdk/widgets/PopupAgeConsent.h"

namespace Game {

namespace {

constexpr int kSplashFrameRate = 30;
constexpr int kGameFrameRate = 60;
constexpr int kMaxDots = 3;
// The engine's scene progress stops here until the scene activates.
constexpr float kSceneLoadedProgress = 0.9f;

// Stage weights (together 1.0) and time limits in seconds.
constexpr float maxPercentLoadSDK = 0.3f;
// Added in stage order, the weights bring the bar to 0.3, 0.55, 0.65, 0.75 and 1.0.
constexpr float maxPercentLoadMRec = 0.25f;
constexpr float maxPercentLoadScene = 0.1f;
constexpr float maxPercentShowScene = 0.1f;
constexpr float maxPercentLoadSplashAd = 0.25f;
constexpr float maxTimeLoadSDK = 15.0f;
constexpr float maxTimeLoadMRec = 3.0f;
constexpr float maxTimeShowScene = 1.5f;
constexpr float maxTimeLoadSplashAd = 5.0f;
constexpr float maxTimeShowSplashAd = 3.0f;

constexpr const char* kDefaultMRecName = "mrec_bottom";
constexpr const char* kAgeConsentActiveKey = "app_age_consent_active";

// Created on first use, so it does not depend on the order in which static objects are
// initialised.
std::shared_ptr<SplashSdk>& CurrentSdk() {
    static std::shared_ptr<SplashSdk> sdk = std::make_shared<SplashSdk>();
    return sdk;
}

// A runtime reset drops any SDK set through UseSdk and starts again from a default one.
const engine::RuntimeResetRegistrar kReset{[] { CurrentSdk() = std::make_shared<SplashSdk>(); }};

// The share of a timed stage's weight that `elapsed` has used up.
float StageShare(float weight, float elapsed, float limit) { return weight * std::min(elapsed / limit, 1.0f); }

} // namespace

// Null restores the default SDK. A routine already running keeps the one it began with.
void SplashManager::UseSdk(std::shared_ptr<SplashSdk> sdk) {
    CurrentSdk() = sdk ? std::move(sdk) : std::make_shared<SplashSdk>();
}

void SplashManager::Awake() {
    // The object must survive the change to the game scene, because the coroutine that loads the
    // scene runs on it.
    engine::Object::DontDestroyOnLoad(gameObject());
    engine::Application::SetTargetFrameRate(kSplashFrameRate);
    if (engine::CanvasScaler* scaler = _canvasScaler.Get()) {
        // Tablets scale the canvas by height (1), other screens by width (0).
        scaler->SetMatchWidthOrHeight(Ovix::ScreenUtils::IsTablet() ? 1.0f : 0.0f);
        _canvasGroup = scaler->GetComponent<engine::CanvasGroup>();
    }
    ResetUI();
}

void SplashManager::Start() { StartCoroutine(StartLoading()); }

void SplashManager::Update() {
    _timeUpdating += engine::Time::deltaTime();
    // The dots advance when more than the interval has passed; the surplus is dropped, so long
    // frames slow the animation a little.
    if (_timeUpdating <= _timeUpdateLoadingText) return;
    UpdateTextDots();
    _timeUpdating = 0.0f;
}

void SplashManager::LoadingProccess(float processVal) {
    if (engine::Image* bar = _loadingBar.Get()) bar->SetFillAmount(processVal);
    // The hand follows the value the bar really took, so the two stay together even if the bar
    // limits it. Without a bar the raw value is used; at 0.5 the hand stands at half of
    // kHandTravel.
    const float fill = _loadingBar ? _loadingBar->fillAmount() : processVal;
    if (engine::Transform* hand = objHand.Get()) hand->SetLocalPosition(engine::Vector3(fill * kHandTravel, 0.0f, 0.0f));
}

void SplashManager::ResetUI() {
    if (engine::Text* dots = _loadingText.Get()) dots->SetText("");
    LoadingProccess(0.0f);
}

// Shows the current count, then advances it: none, one, two, three dots, then none again, a cycle
// of four steps.
void SplashManager::UpdateTextDots() {
    if (_curNumDots <= 0) {
        _curNumDots = 0;
        _dotsBuilder.clear();
    } else {
        _dotsBuilder.assign(static_cast<size_t>(_curNumDots), '.');
    }
    if (engine::Text* dots = _loadingText.Get()) dots->SetText(_dotsBuilder);
    _curNumDots = _curNumDots >= kMaxDots ? 0 : _curNumDots + 1;
}

engine::Routine SplashManager::StartLoading() {
    // Held for the whole routine, so a test swapping the SDK mid-way changes nothing here.
    const std::shared_ptr<SplashSdk> sdk = CurrentSdk();
    // Set by the prompt's and the ads' callbacks. Shared, never this component:
    // a callback that arrives once the splash is gone sets a flag nobody reads.
    const std::shared_ptr<bool> isShowDone = std::make_shared<bool>(false);

    // 1. Set-up: no return-to-app ad during the splash.
    const float timeStartLoading = engine::Time::realtimeSinceStartup();
    // The sum of the weights of finished stages. The time counter beside it belongs to the current
    // stage and is set back to 0 before reuse.
    float curPercent = 0.0f;
    float timeStepLoading = 0.0f;
    sdk->SetIsCanShowBackOpenAd(false);

    // 2. The SDK's readiness, or 15 s.
    while ((!sdk->AdsInitialized().has_value() || !sdk->RemoteConfigInitialized().has_value()) &&
           timeStepLoading < maxTimeLoadSDK) {
        // The wait ends once both services have answered, even if the answer is a failure. At 5 s
        // of 15 the bar stands at 0.3 * 5 / 15 = 0.1.
        co_yield nullptr;
        timeStepLoading += engine::Time::deltaTime();
        LoadingProccess(curPercent + StageShare(maxPercentLoadSDK, timeStepLoading, maxTimeLoadSDK));
    }
    curPercent += maxPercentLoadSDK;
    LoadingProccess(curPercent);

    // 3. Connectivity, whether the age prompt is due, the splash MREC's name.
    co_yield nullptr;
    sdk->StartInternetCheck();
    // Decided after the wait for the remote configuration, so its switch can count; without a
    // value the prompt is on. A missing prefab path or an earlier consent rules it out.
    const bool isShowAgeConsent = !_popupAgeConsentPath.empty() && !sdk->IsAgeConsentSubmited() &&
                                  sdk->GetBoolean(kAgeConsentActiveKey, true);
    std::string splashMRecAdName = sdk->SplashMRecAdName();
    if (splashMRecAdName.empty()) splashMRecAdName = kDefaultMRecName;

    // 4. The splash MREC: a configured unit always gets its full 3 s, shown or not.
    if (sdk->HasMRec(splashMRecAdName)) {
        // Keeps the MREC from being requested again every frame. The ads may still become ready
        // during this wait, as stage 2 can end by its time limit, so readiness is checked in each
        // pass.
        bool isLoadingMrec = false;
        timeStepLoading = 0.0f;
        while (timeStepLoading < maxTimeLoadMRec) {
            if (!isLoadingMrec && sdk->AdsInitialized() == true) {
                sdk->ShowMRec("splash_ad", splashMRecAdName);
                isLoadingMrec = true;
            }
            co_yield nullptr;
            timeStepLoading += engine::Time::deltaTime();
            LoadingProccess(curPercent + StageShare(maxPercentLoadMRec, timeStepLoading, maxTimeLoadMRec));
        }
    }
    // Added without a configured unit too; the bar then jumps from 0.3 to 0.55.
    curPercent += maxPercentLoadMRec;
    LoadingProccess(curPercent);

    // 5. The game scene, loaded behind the splash.
    co_yield nullptr;
    // Raised for this load alone and put back to Normal right after it, so later background loads
    // do not compete with the game's frames.
    engine::SceneManager::SetBackgroundLoadingPriority(engine::ThreadPriority::High);
    const std::shared_ptr<engine::AsyncOperation> asyncLoad = engine::SceneManager::LoadSceneAsync(kGameSceneIndex);
    while (asyncLoad && !asyncLoad->isDone()) {
        co_yield nullptr;
        // Progress is stretched so that 0.9 counts as complete: 0.45 gives 0.5, and the bar shows
        // 0.55 + 0.5 * 0.1 = 0.6. A null operation skips the loop.
        const float loaded = std::min(asyncLoad->progress() / kSceneLoadedProgress, 1.0f);
        LoadingProccess(curPercent + loaded * maxPercentLoadScene);
    }
    sdk->PreloadTemplateResources();
    engine::SceneManager::SetBackgroundLoadingPriority(engine::ThreadPriority::Normal);
    curPercent += maxPercentLoadScene;
    LoadingProccess(curPercent);

    // 6. A short pause.
    timeStepLoading = 0.0f;
    while (timeStepLoading < maxTimeShowScene) {
        co_yield nullptr;
        timeStepLoading += engine::Time::deltaTime();
        LoadingProccess(curPercent + StageShare(maxPercentShowScene, timeStepLoading, maxTimeShowScene));
    }
    curPercent += maxPercentShowScene;
    LoadingProccess(curPercent);

    // 7. The splash ad the SDK chose, loaded for at most 5 s.
    const Ovix::SplashAdChoice choice = sdk->IsShowSplashAd();
    const bool isShowSplashAd = choice.isShow;
    // Stays false when no ad is wanted, the ads are not initialised or the unit is not configured;
    // stage 10 then shows nothing.
    bool hasSplashAd = false;
    if (isShowSplashAd && sdk->AdsInitialized() == true) {
        hasSplashAd = sdk->HasFullScreenAd(choice.adType, choice.adName);
        if (hasSplashAd) {
            sdk->LoadFullScreenAd(choice.adType, choice.adName);
            timeStepLoading = 0.0f;
            // An ad that is ready ends the wait early. After 2 s without one the bar stands at
            // 0.75 + 0.25 * 2 / 5 = 0.85.
            while (!sdk->IsFullScreenAdReady(choice.adType, choice.adName) && timeStepLoading < maxTimeLoadSplashAd) {
                co_yield nullptr;
                timeStepLoading += engine::Time::deltaTime();
                LoadingProccess(curPercent +
                                StageShare(maxPercentLoadSplashAd, timeStepLoading, maxTimeLoadSplashAd));
            }
        }
    }
    curPercent += maxPercentLoadSplashAd;
    LoadingProccess(curPercent);

    // 8. The regular preload, then the age prompt when due.
    co_yield nullptr;
    sdk->PreloadAdsManually();
    // The prompt's routine runs to its end before the MREC is hidden and the splash ad comes up.
    if (isShowAgeConsent) co_yield ShowAgeConsent(isShowDone);

    // 9.
    sdk->HideMRec(splashMRecAdName);

    // 10. The splash ad, waited for at most 3 s of real time.
    if (isShowSplashAd) {
        *isShowDone = false;
        // The age prompt uses the same flag, so it was cleared above; left true, it would end the
        // wait below at once. Readiness is asked again because stage 7 may have run into its
        // limit.
        if (hasSplashAd && sdk->IsFullScreenAdReady(choice.adType, choice.adName)) {
            sdk->ShowFullScreenAd(choice.adType, "splash_loading", choice.adName,
                                  [isShowDone](Ovix::AdShowStatus) { *isShowDone = true; });
        }
        float showTimeOut = maxTimeShowSplashAd;
        while (!*isShowDone && showTimeOut > 0.0f) {
            co_yield nullptr;
            // Unscaled time keeps the limit running even if the time scale is 0 while the ad
            // shows.
            showTimeOut -= engine::Time::unscaledDeltaTime();
        }
    }

    // 11.
    FinishLoading(*sdk, timeStartLoading);
}

// Waits for the player's answer without a time limit. The flag is passed by value, so the routine
// and the popup's callback each keep it alive. A prefab that cannot be loaded ends the routine at
// once, and loading goes on.
engine::Routine SplashManager::ShowAgeConsent(std::shared_ptr<bool> isShowDone) {
    engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(_popupAgeConsentPath);
    if (!prefab) co_return;
    const engine::Ref<engine::GameObject> copy = engine::Instantiate(prefab);
    const engine::Ref<Ovix::PopupAgeConsent> popup = copy ? copy->GetComponent<Ovix::PopupAgeConsent>() : nullptr;
    if (popup) {
        *isShowDone = false;
        popup->Show([isShowDone] { *isShowDone = true; });
        // A prompt destroyed behind the splash's back ends the wait too.
        while (!*isShowDone && popup) co_yield nullptr;
        if (popup) popup->Hide();
    }
    // Outside the popup check, so a copy lacking the PopupAgeConsent component is removed as well.
    if (copy) engine::Object::Destroy(copy.Get());
}

// Hands over to the game: what the splash held back is released before its own object goes. The
// reference stays valid because StartLoading holds the SDK throughout the call.
void SplashManager::FinishLoading(SplashSdk& sdk, float timeStartLoading) {
    // Whole seconds, cut and not rounded: 7.9 s is logged as 7.
    const int duration = static_cast<int>(engine::Time::realtimeSinceStartup() - timeStartLoading);
    sdk.LogEvent("splash_loading_end", {{"duration", std::to_string(duration)}});
    sdk.SetIsCanShowBackOpenAd(true);
    sdk.ShowMRec("home", kDefaultMRecName);
    sdk.AdBreakStart();
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0.0f);
    if (Kivo::UIManager* ui = Kivo::Main::UI()) {
        // Home may show ads from here on, so none of its own came up over the splash.
        if (HomeUI* home = ui->Get<HomeUI>(true)) home->IsCanShowAd = true;
    }
    engine::Application::SetTargetFrameRate(kGameFrameRate);
    // Deactivated first, so the splash stops at once even if the destruction itself takes effect
    // later. Nothing in the coroutine may follow this call.
    gameObject()->SetActive(false);
    engine::Object::Destroy(gameObject());
}

} // namespace Game
