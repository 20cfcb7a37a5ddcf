#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/outside/MediationNetwork.h"
#include "engine/outside/ServiceWorker.h"
#include "engine/outside/TestAdViews.h"

namespace engine {
class GameObject;
}

namespace engine::outside {

// When a rewarded ad grants its reward.
enum class MediationRewardTiming { BeforeClose, AfterClose, Never };

// How the stand-in behaves. Times are seconds of the real-time clock.
struct MediationStandInSettings {
    float latencySeconds = 1.0f;        // from a load (or a view's creation) to its answer
    float startSeconds = 0.0f;          // from the start to its answer
    float fillRate = 1.0f;              // share of unscripted loads that fill
    std::string failureMessage;         // the error of an unscripted load that does not fill ("No fill" when empty)
    float expirySeconds = 14400.0f;     // a loaded full-screen ad is ready this long
    float displaySeconds = 3.0f;        // a self-closing overlay stays this long
    bool closesByItself = false;        // the overlay closes after displaySeconds (headless runs); the
                                        // default is the player's, see SetClosesByItselfByDefault
    double revenue = 0.0005;
    std::string revenuePrecision = "exact";
    MediationRewardTiming rewardTiming = MediationRewardTiming::BeforeClose;
    float rewardDelaySeconds = 0.0f;    // after the close, with AfterClose
    std::string networkName = "LocalTestAds";
    std::string countryCode = "US";
    std::optional<float> screenDensity;  // unset: the screen's dpi / 160
};

// The answer a scripted load gets. A latency, when given, replaces the
// setting for that load.
struct MediationLoadOutcome {
    enum class Kind { Fill, NoFill, Fail };
    Kind kind = Kind::Fill;
    std::string message;
    std::optional<float> latencySeconds;

    static MediationLoadOutcome Fill(std::optional<float> latency = std::nullopt) { return {Kind::Fill, {}, latency}; }
    static MediationLoadOutcome NoFill() { return {Kind::NoFill, {}, std::nullopt}; }
    static MediationLoadOutcome Fail(std::string message, std::optional<float> latency = std::nullopt) {
        return {Kind::Fail, std::move(message), latency};
    }
};

// What the stand-in knows of one banner or MREC view.
struct MediationViewState {
    bool exists = false;
    bool shown = false;
    std::optional<MediationViewPosition> position;
    std::optional<std::pair<float, float>> dpPoint;
    std::map<std::string, std::string> extraParameters;
    bool autoRefresh = true;
    int loads = 0;
};

// The mediation network's local stand-in: it serves test ads. A load
// answers after the latency with a fill, a no-fill or a failure (a script
// per unit first, then the fill rate); a loaded full-screen ad expires. A
// show opens a full-screen overlay (a canvas above every other, "Test Ad",
// a close button) that closes by the close button, a test's CloseAd, or by
// itself after the display time when the settings say so; display, revenue,
// click, reward and hidden callbacks follow. Banner and MREC views fill
// after the latency and keep their state for tests to read; the shown ones
// are drawn as labelled grey boxes at their place and size. Without the
// user's consent only non-personalised ads are served.
//
// Calls come on the main thread; the stand-in schedules on the engine's
// real-time clock and, at each frame's input step, hands what is due to its
// worker thread, which runs the callbacks. The frame waits for the worker,
// so a stepped test sees every due callback before the frame's hand-offs.
//
// Settings come from mediation.json in the data folder when it exists: its
// fields named as in MediationStandInSettings ("rewardTiming" by name), and
// "scripts": {"<unit id>": [{"outcome": "Fill" | "NoFill" | "Fail",
// "message": ..., "latencySeconds": ...}, ...]}. A malformed file or field is
// an error line and the defaults. Tests set them with Configure and ScriptLoads.
class MediationStandIn : public MediationNetwork, public std::enable_shared_from_this<MediationStandIn> {
public:
    MediationStandIn();
    ~MediationStandIn() override;

    void SetHasUserConsent(bool hasConsent) override;
    void AddSdkInitializedHandler(std::function<void(const MediationSdkConfiguration&)> handler) override;
    void Start() override;
    void ShowMediationDebugger() override;
    void LoadAd(MediationAdFormat format, const std::string& unitId) override;
    bool IsAdReady(MediationAdFormat format, const std::string& unitId) override;
    void ShowAd(MediationAdFormat format, const std::string& unitId) override;
    void CreateView(MediationViewFormat format, const std::string& unitId, MediationViewPosition position) override;
    void CreateMRecAt(const std::string& unitId, float xDp, float yDp) override;
    void DestroyView(MediationViewFormat format, const std::string& unitId) override;
    void ShowView(MediationViewFormat format, const std::string& unitId) override;
    void HideView(MediationViewFormat format, const std::string& unitId) override;
    void SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) override;
    void StartViewAutoRefresh(MediationViewFormat format, const std::string& unitId) override;
    void StopViewAutoRefresh(MediationViewFormat format, const std::string& unitId) override;
    float ScreenDensity() override;
    float AdaptiveBannerHeight(float widthDp) override;
    std::string CountryCode() override;
    void Subscribe(MediationAdFormat format, MediationFullScreenCallbacks callbacks) override;
    void Subscribe(MediationViewFormat format, MediationViewCallbacks callbacks) override;

    // --- settings and script ---
    static std::string FilePath();
    // A run without a window has nobody to press the close button: the
    // player makes the overlay close by itself for stand-ins made from then on.
    static void SetClosesByItselfByDefault(bool closesByItself);
    MediationStandInSettings settings() const;
    void Configure(MediationStandInSettings settings);
    // The answers of the unit's next loads, in order; then the fill rate decides.
    void ScriptLoads(const std::string& unitId, std::vector<MediationLoadOutcome> outcomes);
    // The unit's loaded full-screen ad expires now.
    void ExpireAd(const std::string& unitId);

    // --- the overlay ---
    bool IsOverlayOpen() const;
    // The overlay's root object, while it is open.
    GameObject* overlay() const;
    // The user taps the ad's body, or its close button.
    void ClickAd();
    void CloseAd();

    // --- views ---
    std::optional<MediationViewState> View(MediationViewFormat format, const std::string& unitId) const;
    void ExpandView(MediationViewFormat format, const std::string& unitId);
    void CollapseView(MediationViewFormat format, const std::string& unitId);

    // --- what the stand-in was asked and did ---
    // Every call in order: "consent:True", "start", "load:Interstitial:<id>",
    // "show:...", "create:Banner:<id>", "destroy:...", "showView:...",
    // "hideView:...", "extra:<id>:<key>=<value>", "refresh:on:..."/"refresh:off:...", "debugger".
    std::vector<std::string> calls() const;
    std::optional<bool> hasUserConsent() const;
    int startCount() const;
    // The formats subscribed to, in order ("AppOpen", "Banner", "MRec", ...).
    std::vector<std::string> subscriptions() const;
    // Whether the ads served so far were personalised, in order.
    std::vector<bool> servedPersonalised() const;
    // The threads every callback ran on.
    std::vector<std::thread::id> callbackThreads() const;

    // Runs what is due on the worker and waits for it, then brings the
    // drawn views up to date (the frame hook calls it).
    void Tick();

private:
    struct Scheduled {
        std::int64_t dueTicks = 0;
        std::uint64_t order = 0;
        std::function<void()> action;  // runs on the main thread at the tick, under no lock
    };
    struct FullScreenAd {
        bool loaded = false;
        std::int64_t expiresTicks = 0;
        std::uint64_t generation = 0;
    };
    struct ViewRecord {
        MediationViewFormat format = MediationViewFormat::Banner;
        MediationViewState state;
        std::uint64_t generation = 0;
    };
    struct Showing {
        MediationAdFormat format = MediationAdFormat::Interstitial;
        std::string unitId;
        std::int64_t openedTicks = 0;
        Ref<GameObject> root;
    };
    struct Answer {
        bool filled = false;
        std::string message;
        float latency = 0.0f;
    };

    void Record(std::string call);
    void Schedule(float delaySeconds, std::function<void()> action);
    Answer NextAnswer(const std::string& unitId);
    MediationAdInfo AdInfo(float latencySeconds);
    // Runs `deliver` on the worker, recording its thread.
    void Deliver(std::function<void()> deliver);
    std::vector<MediationFullScreenCallbacks> SubscribersOf(MediationAdFormat format);
    std::vector<MediationViewCallbacks> SubscribersOf(MediationViewFormat format);
    // Every subscriber's `member` callback of the format gets (unitId, args...) on the worker.
    template <class Format, class Member, class... Args>
    void Report(Format format, Member member, const std::string& unitId, Args... args);
    // The same at the first pass `delaySeconds` from now.
    template <class Format, class Member, class... Args>
    void ReportAfter(float delaySeconds, Format format, Member member, const std::string& unitId, Args... args);
    // A new view (anchored or at a dp point) replaces the old one and starts its load.
    void CreateViewAt(MediationViewFormat format, const std::string& unitId, std::optional<MediationViewPosition> position,
                      std::optional<std::pair<float, float>> dpPoint);
    void StartViewLoad(MediationViewFormat format, const std::string& unitId);
    // The shown views as boxes on the screen, drawn.
    void DrawViews();
    void OpenOverlay(MediationAdFormat format, const std::string& unitId);
    void CloseOverlay();

    mutable std::mutex _mutex;
    MediationStandInSettings _settings;
    std::optional<bool> _consent;
    int _starts = 0;
    std::vector<std::function<void(const MediationSdkConfiguration&)>> _initHandlers;
    std::map<MediationAdFormat, std::vector<MediationFullScreenCallbacks>> _fullScreenCallbacks;
    std::map<MediationViewFormat, std::vector<MediationViewCallbacks>> _viewCallbacks;
    std::map<std::string, std::deque<MediationLoadOutcome>> _scripts;
    std::map<std::string, FullScreenAd> _ads;
    std::map<std::string, ViewRecord> _views;
    std::optional<Showing> _showing;
    std::vector<Scheduled> _scheduled;
    std::uint64_t _nextOrder = 0;
    std::uint64_t _fillDraws = 0;
    std::vector<std::string> _calls;
    std::vector<std::string> _subscriptions;
    std::vector<bool> _personalised;
    std::vector<std::thread::id> _callbackThreads;
    TestAdViews _drawnViews;
    std::vector<TestAdViewBox> _viewBoxes;  // reused by every frame's DrawViews
    ServiceWorker _worker;
};

} // namespace engine::outside
