#include "engine/outside/MediationStandIn.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/controls/Button.h"

namespace engine::outside {

namespace {

std::atomic<bool> g_closesByItself{false};

const RuntimeResetRegistrar kReset{[] { g_closesByItself.store(false); }};

// Above every canvas the program makes.
constexpr int kOverlaySortingOrder = std::numeric_limits<short>::max();
constexpr const char* kNoFillMessage = "No fill";

const char* RewardTimingName(MediationRewardTiming timing) {
    switch (timing) {
        case MediationRewardTiming::BeforeClose: return "BeforeClose";
        case MediationRewardTiming::AfterClose: return "AfterClose";
        case MediationRewardTiming::Never: return "Never";
    }
    return "BeforeClose";
}

template <class T>
void ReadField(const nlohmann::json& document, const char* name, T& field) {
    auto it = document.find(name);
    if (it == document.end()) return;
    try {
        field = it->get<T>();
    } catch (const nlohmann::json::exception&) {
        Console::LogError(std::string("MediationStandIn: the setting '") + name + "' has the wrong type; keeping its default");
    }
}

MediationStandInSettings ReadSettings(const std::string& path) {
    MediationStandInSettings settings;
    settings.closesByItself = g_closesByItself.load();
    if (!Files::Exists(path)) return settings;
    const nlohmann::json document = nlohmann::json::parse(Files::ReadText(path).value_or(""), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Console::LogError("MediationStandIn: " + path + " is not a JSON object; using the default settings");
        return settings;
    }
    ReadField(document, "latencySeconds", settings.latencySeconds);
    ReadField(document, "startSeconds", settings.startSeconds);
    ReadField(document, "fillRate", settings.fillRate);
    ReadField(document, "expirySeconds", settings.expirySeconds);
    ReadField(document, "displaySeconds", settings.displaySeconds);
    ReadField(document, "closesByItself", settings.closesByItself);
    ReadField(document, "revenue", settings.revenue);
    ReadField(document, "revenuePrecision", settings.revenuePrecision);
    ReadField(document, "rewardDelaySeconds", settings.rewardDelaySeconds);
    ReadField(document, "networkName", settings.networkName);
    ReadField(document, "countryCode", settings.countryCode);
    if (auto it = document.find("rewardTiming"); it != document.end()) {
        const std::string timing = it->is_string() ? it->get<std::string>() : std::string();
        bool known = false;
        for (auto candidate : {MediationRewardTiming::BeforeClose, MediationRewardTiming::AfterClose, MediationRewardTiming::Never}) {
            if (timing == RewardTimingName(candidate)) {
                settings.rewardTiming = candidate;
                known = true;
            }
        }
        if (!known) Console::LogError("MediationStandIn: unknown rewardTiming '" + timing + "'; keeping its default");
    }
    if (auto it = document.find("screenDensity"); it != document.end() && it->is_number()) settings.screenDensity = it->get<float>();
    return settings;
}

// Views are kept by format and unit id.
std::string ViewKey(MediationViewFormat format, const std::string& unitId) {
    return std::string(MediationViewFormatName(format)) + ":" + unitId;
}

long Millis(float seconds) { return std::lround(static_cast<double>(seconds) * 1000.0); }

} // namespace

// --- set-up ---

MediationStandIn::MediationStandIn() : _settings(ReadSettings(FilePath())) {}

MediationStandIn::~MediationStandIn() = default;

std::string MediationStandIn::FilePath() { return Files::Join(Application::persistentDataPath(), "mediation.json"); }

void MediationStandIn::SetClosesByItselfByDefault(bool closesByItself) { g_closesByItself.store(closesByItself); }

MediationStandInSettings MediationStandIn::settings() const {
    std::lock_guard lock(_mutex);
    return _settings;
}

void MediationStandIn::Configure(MediationStandInSettings settings) {
    std::lock_guard lock(_mutex);
    _settings = std::move(settings);
}

void MediationStandIn::ScriptLoads(const std::string& unitId, std::vector<MediationLoadOutcome> outcomes) {
    std::lock_guard lock(_mutex);
    auto& script = _scripts[unitId];
    script.insert(script.end(), outcomes.begin(), outcomes.end());
}

void MediationStandIn::ExpireAd(const std::string& unitId) {
    std::lock_guard lock(_mutex);
    if (auto it = _ads.find(unitId); it != _ads.end()) it->second.expiresTicks = Time::RealTicks();
}

void MediationStandIn::Record(std::string call) {
    std::lock_guard lock(_mutex);
    _calls.push_back(std::move(call));
}

std::vector<std::string> MediationStandIn::calls() const {
    std::lock_guard lock(_mutex);
    return _calls;
}

std::optional<bool> MediationStandIn::hasUserConsent() const {
    std::lock_guard lock(_mutex);
    return _consent;
}

int MediationStandIn::startCount() const {
    std::lock_guard lock(_mutex);
    return _starts;
}

std::vector<std::string> MediationStandIn::subscriptions() const {
    std::lock_guard lock(_mutex);
    return _subscriptions;
}

std::vector<bool> MediationStandIn::servedPersonalised() const {
    std::lock_guard lock(_mutex);
    return _personalised;
}

std::vector<std::thread::id> MediationStandIn::callbackThreads() const {
    std::lock_guard lock(_mutex);
    return _callbackThreads;
}

// --- scheduling and delivery ---

void MediationStandIn::Schedule(float delaySeconds, std::function<void()> action) {
    const std::int64_t due = Time::RealTicks() + Time::SecondsToTicks(std::max(0.0f, delaySeconds));
    std::lock_guard lock(_mutex);
    _scheduled.push_back({due, _nextOrder++, std::move(action)});
}

void MediationStandIn::Tick() {
    for (;;) {
        std::vector<Scheduled> due;
        {
            std::lock_guard lock(_mutex);
            const std::int64_t now = Time::RealTicks();
            auto firstLater = std::stable_partition(_scheduled.begin(), _scheduled.end(),
                                                    [now](const Scheduled& item) { return item.dueTicks <= now; });
            due.assign(std::make_move_iterator(_scheduled.begin()), std::make_move_iterator(firstLater));
            _scheduled.erase(_scheduled.begin(), firstLater);
        }
        if (due.empty()) break;
        std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
            return a.dueTicks != b.dueTicks ? a.dueTicks < b.dueTicks : a.order < b.order;
        });
        for (Scheduled& item : due) item.action();
    }

    bool closeNow = false;
    {
        std::lock_guard lock(_mutex);
        if (_showing) {
            const bool gone = !_showing->root;
            const bool timeUp = _settings.closesByItself &&
                                Time::RealTicks() - _showing->openedTicks >= Time::SecondsToTicks(_settings.displaySeconds);
            closeNow = gone || timeUp;
        }
    }
    if (closeNow) CloseOverlay();
    _worker.Flush();
}

void MediationStandIn::Deliver(std::function<void()> deliver) {
    _worker.Post([this, deliver = std::move(deliver)] {
        {
            std::lock_guard lock(_mutex);
            _callbackThreads.push_back(std::this_thread::get_id());
        }
        deliver();
    });
}

void MediationStandIn::DeliverFullScreen(MediationAdFormat format,
                                         std::function<void(const MediationFullScreenCallbacks&)> call) {
    std::vector<MediationFullScreenCallbacks> subscribers;
    {
        std::lock_guard lock(_mutex);
        subscribers = _fullScreenCallbacks[format];
    }
    Deliver([subscribers = std::move(subscribers), call = std::move(call)] {
        for (const auto& callbacks : subscribers) call(callbacks);
    });
}

void MediationStandIn::DeliverView(MediationViewFormat format, std::function<void(const MediationViewCallbacks&)> call) {
    std::vector<MediationViewCallbacks> subscribers;
    {
        std::lock_guard lock(_mutex);
        subscribers = _viewCallbacks[format];
    }
    Deliver([subscribers = std::move(subscribers), call = std::move(call)] {
        for (const auto& callbacks : subscribers) call(callbacks);
    });
}

MediationStandIn::Answer MediationStandIn::NextAnswer(const std::string& unitId) {
    std::lock_guard lock(_mutex);
    auto& script = _scripts[unitId];
    if (!script.empty()) {
        const MediationLoadOutcome outcome = script.front();
        script.pop_front();
        Answer answer;
        answer.filled = outcome.kind == MediationLoadOutcome::Kind::Fill;
        answer.message = outcome.kind == MediationLoadOutcome::Kind::Fail ? outcome.message : std::string(kNoFillMessage);
        answer.latency = outcome.latencySeconds.value_or(_settings.latencySeconds);
        return answer;
    }
    // Evenly spread fills: the n-th unscripted load fills when the
    // fractional part of n times the golden ratio is below the fill rate.
    const double draw = std::fmod(static_cast<double>(++_fillDraws) * 0.6180339887498949, 1.0);
    return {draw < _settings.fillRate, kNoFillMessage, _settings.latencySeconds};
}

MediationAdInfo MediationStandIn::AdInfo(float latencySeconds) {
    std::lock_guard lock(_mutex);
    return {_settings.networkName, Millis(latencySeconds), _settings.revenue, _settings.revenuePrecision};
}

// --- start, consent, debugger ---

void MediationStandIn::SetHasUserConsent(bool hasConsent) {
    Record(std::string("consent:") + (hasConsent ? "True" : "False"));
    std::lock_guard lock(_mutex);
    _consent = hasConsent;
}

void MediationStandIn::AddSdkInitializedHandler(std::function<void(const MediationSdkConfiguration&)> handler) {
    if (!handler) return;
    std::lock_guard lock(_mutex);
    _initHandlers.push_back(std::move(handler));
}

void MediationStandIn::Start() {
    Record("start");
    float delay;
    {
        std::lock_guard lock(_mutex);
        // The network answers its first start only.
        if (++_starts > 1) return;
        delay = _settings.startSeconds;
    }
    Schedule(delay, [this] {
        std::vector<std::function<void(const MediationSdkConfiguration&)>> handlers;
        MediationSdkConfiguration configuration;
        {
            std::lock_guard lock(_mutex);
            handlers = _initHandlers;
            configuration.countryCode = _settings.countryCode;
        }
        Deliver([handlers = std::move(handlers), configuration] {
            for (const auto& handler : handlers) handler(configuration);
        });
    });
}

void MediationStandIn::ShowMediationDebugger() {
    Record("debugger");
    Console::Log("MediationStandIn: the mediation debugger lists no networks; every ad here is a local test ad");
}

void MediationStandIn::Subscribe(MediationAdFormat format, MediationFullScreenCallbacks callbacks) {
    std::lock_guard lock(_mutex);
    _subscriptions.emplace_back(MediationAdFormatName(format));
    _fullScreenCallbacks[format].push_back(std::move(callbacks));
}

void MediationStandIn::Subscribe(MediationViewFormat format, MediationViewCallbacks callbacks) {
    std::lock_guard lock(_mutex);
    _subscriptions.emplace_back(MediationViewFormatName(format));
    _viewCallbacks[format].push_back(std::move(callbacks));
}

std::string MediationStandIn::CountryCode() {
    std::lock_guard lock(_mutex);
    return _settings.countryCode;
}

float MediationStandIn::ScreenDensity() {
    {
        std::lock_guard lock(_mutex);
        if (_settings.screenDensity) return *_settings.screenDensity;
    }
    return std::max(0.0f, Screen::dpi()) / 160.0f;
}

float MediationStandIn::AdaptiveBannerHeight(float widthDp) {
    if (widthDp <= 0.0f) {
        const float density = ScreenDensity();
        widthDp = density > 0.0f ? static_cast<float>(Screen::width()) / density : static_cast<float>(Screen::width());
    }
    // Phones get the short strip, screens as wide as a leaderboard the tall one.
    return widthDp >= 728.0f ? 90.0f : 50.0f;
}

// --- full-screen ads ---

void MediationStandIn::LoadAd(MediationAdFormat format, const std::string& unitId) {
    Record(std::string("load:") + MediationAdFormatName(format) + ":" + unitId);
    std::uint64_t generation;
    {
        std::lock_guard lock(_mutex);
        FullScreenAd& ad = _ads[unitId];
        ad.loaded = false;
        generation = ++ad.generation;
    }
    const Answer answer = NextAnswer(unitId);
    Schedule(answer.latency, [this, format, unitId, generation, answer] {
        {
            std::lock_guard lock(_mutex);
            FullScreenAd& ad = _ads[unitId];
            if (ad.generation != generation) return;  // a newer load took its place
            if (answer.filled) {
                ad.loaded = true;
                ad.expiresTicks = Time::RealTicks() + Time::SecondsToTicks(_settings.expirySeconds);
                _personalised.push_back(_consent.value_or(false));
            }
        }
        if (answer.filled) {
            DeliverFullScreen(format, [unitId, info = AdInfo(answer.latency)](const MediationFullScreenCallbacks& c) {
                if (c.onLoaded) c.onLoaded(unitId, info);
            });
        } else {
            DeliverFullScreen(format, [unitId, error = MediationErrorInfo{answer.message, Millis(answer.latency)}](
                                          const MediationFullScreenCallbacks& c) {
                if (c.onLoadFailed) c.onLoadFailed(unitId, error);
            });
        }
    });
}

bool MediationStandIn::IsAdReady(MediationAdFormat, const std::string& unitId) {
    std::lock_guard lock(_mutex);
    auto it = _ads.find(unitId);
    return it != _ads.end() && it->second.loaded && Time::RealTicks() < it->second.expiresTicks;
}

void MediationStandIn::ShowAd(MediationAdFormat format, const std::string& unitId) {
    Record(std::string("show:") + MediationAdFormatName(format) + ":" + unitId);
    std::string failure;
    if (IsOverlayOpen())
        failure = "Another ad is showing";
    else if (!IsAdReady(format, unitId))
        failure = "Ad not ready";
    const MediationAdInfo info = AdInfo(0.0f);
    if (!failure.empty()) {
        Schedule(0.0f, [this, format, unitId, info, error = MediationErrorInfo{failure, 0}] {
            DeliverFullScreen(format, [unitId, info, error](const MediationFullScreenCallbacks& c) {
                if (c.onDisplayFailed) c.onDisplayFailed(unitId, error, info);
            });
        });
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _ads[unitId].loaded = false;  // a shown ad is used up
    }
    OpenOverlay(format, unitId);
    Schedule(0.0f, [this, format, unitId, info] {
        DeliverFullScreen(format, [unitId, info](const MediationFullScreenCallbacks& c) {
            if (c.onDisplayed) c.onDisplayed(unitId, info);
            if (c.onRevenuePaid) c.onRevenuePaid(unitId, info);
        });
    });
}

// --- the overlay ---

void MediationStandIn::OpenOverlay(MediationAdFormat format, const std::string& unitId) {
    GameObject* root = ui::Canvas("MediationTestAd", kOverlaySortingOrder);
    Object::DontDestroyOnLoad(root);
    // The buttons outlive nothing: a stand-in that is gone makes them do nothing.
    const std::weak_ptr<MediationStandIn> self = weak_from_this();

    Image* body = ui::Image(root, "Body", Color(0.08f, 0.08f, 0.12f, 1.0f));
    auto* bodyButton = body->gameObject()->AddComponent<Button>();
    bodyButton->onClick().AddListener([self] {
        if (auto standIn = self.lock()) standIn->ClickAd();
    });
    ui::Text(root, "Title", "Test Ad", 96, Vector2(900.0f, 200.0f));
    if (!hasUserConsent().value_or(false))
        ui::Place(ui::RectOf(ui::Text(root, "Kind", "Non-personalised", 40)), Vector2(0.0f, -160.0f), Vector2(900.0f, 80.0f));

    Image* close = ui::Image(root, "CloseButton", Color(0.9f, 0.9f, 0.9f, 1.0f), Vector2(120.0f, 120.0f));
    ui::Anchor(close->rectTransform(), Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(1.0f, 1.0f), Vector2(-40.0f, -40.0f),
               Vector2(120.0f, 120.0f));
    ui::Text(close, "Label", "X", 64, Vector2(0.0f, 0.0f), Color(0.1f, 0.1f, 0.1f, 1.0f));
    auto* closeButton = close->gameObject()->AddComponent<Button>();
    closeButton->onClick().AddListener([self] {
        if (auto standIn = self.lock()) standIn->CloseAd();
    });

    std::lock_guard lock(_mutex);
    _showing = Showing{format, unitId, Time::RealTicks(), Ref<GameObject>(root)};
}

bool MediationStandIn::IsOverlayOpen() const {
    std::lock_guard lock(_mutex);
    return _showing.has_value();
}

GameObject* MediationStandIn::overlay() const {
    std::lock_guard lock(_mutex);
    return _showing ? _showing->root.Get() : nullptr;
}

void MediationStandIn::ClickAd() {
    std::optional<Showing> showing;
    {
        std::lock_guard lock(_mutex);
        showing = _showing;
    }
    if (!showing) return;
    const MediationAdInfo info = AdInfo(0.0f);
    Schedule(0.0f, [this, format = showing->format, unitId = showing->unitId, info] {
        DeliverFullScreen(format, [unitId, info](const MediationFullScreenCallbacks& c) {
            if (c.onClicked) c.onClicked(unitId, info);
        });
    });
}

void MediationStandIn::CloseAd() { CloseOverlay(); }

void MediationStandIn::CloseOverlay() {
    std::optional<Showing> showing;
    MediationRewardTiming timing;
    float rewardDelay;
    {
        std::lock_guard lock(_mutex);
        showing = std::exchange(_showing, std::nullopt);
        timing = _settings.rewardTiming;
        rewardDelay = _settings.rewardDelaySeconds;
    }
    if (!showing) return;
    if (GameObject* root = showing->root.Get()) Object::Destroy(root);

    const MediationAdFormat format = showing->format;
    const std::string unitId = showing->unitId;
    const MediationAdInfo info = AdInfo(0.0f);
    auto grantReward = [this, format, unitId, info] {
        DeliverFullScreen(format, [unitId, info](const MediationFullScreenCallbacks& c) {
            if (c.onReceivedReward) c.onReceivedReward(unitId, MediationReward{"coins", 1}, info);
        });
    };
    auto hide = [this, format, unitId, info] {
        DeliverFullScreen(format, [unitId, info](const MediationFullScreenCallbacks& c) {
            if (c.onHidden) c.onHidden(unitId, info);
        });
    };
    const bool rewarded = format == MediationAdFormat::Rewarded;
    if (rewarded && timing == MediationRewardTiming::BeforeClose) Schedule(0.0f, grantReward);
    Schedule(0.0f, hide);
    if (rewarded && timing == MediationRewardTiming::AfterClose) Schedule(rewardDelay, grantReward);
}

// --- views ---

void MediationStandIn::CreateView(MediationViewFormat format, const std::string& unitId, MediationViewPosition position) {
    Record("create:" + ViewKey(format, unitId));
    {
        std::lock_guard lock(_mutex);
        View_& view = _views[ViewKey(format, unitId)];
        view.state = MediationViewState{};
        view.state.exists = true;
        view.state.position = position;
    }
    StartViewLoad(format, unitId);
}

void MediationStandIn::CreateMRecAt(const std::string& unitId, float xDp, float yDp) {
    Record("create:" + ViewKey(MediationViewFormat::MRec, unitId));
    {
        std::lock_guard lock(_mutex);
        View_& view = _views[ViewKey(MediationViewFormat::MRec, unitId)];
        view.state = MediationViewState{};
        view.state.exists = true;
        view.state.dpPoint = std::make_pair(xDp, yDp);
    }
    StartViewLoad(MediationViewFormat::MRec, unitId);
}

void MediationStandIn::StartViewLoad(MediationViewFormat format, const std::string& unitId) {
    std::uint64_t generation;
    {
        std::lock_guard lock(_mutex);
        generation = ++_views[ViewKey(format, unitId)].generation;
    }
    const Answer answer = NextAnswer(unitId);
    Schedule(answer.latency, [this, format, unitId, generation, answer] {
        {
            std::lock_guard lock(_mutex);
            View_& view = _views[ViewKey(format, unitId)];
            if (view.generation != generation || !view.state.exists) return;  // destroyed or created anew
            ++view.state.loads;
            if (answer.filled) _personalised.push_back(_consent.value_or(false));
        }
        if (answer.filled) {
            DeliverView(format, [unitId, info = AdInfo(answer.latency)](const MediationViewCallbacks& c) {
                if (c.onLoaded) c.onLoaded(unitId, info);
                if (c.onRevenuePaid) c.onRevenuePaid(unitId, info);
            });
        } else {
            DeliverView(format, [unitId, error = MediationErrorInfo{answer.message, Millis(answer.latency)}](
                                    const MediationViewCallbacks& c) {
                if (c.onLoadFailed) c.onLoadFailed(unitId, error);
            });
        }
    });
}

void MediationStandIn::DestroyView(MediationViewFormat format, const std::string& unitId) {
    Record("destroy:" + ViewKey(format, unitId));
    std::lock_guard lock(_mutex);
    View_& view = _views[ViewKey(format, unitId)];
    view.state = MediationViewState{};
    ++view.generation;
}

void MediationStandIn::ShowView(MediationViewFormat format, const std::string& unitId) {
    Record("showView:" + ViewKey(format, unitId));
    std::lock_guard lock(_mutex);
    View_& view = _views[ViewKey(format, unitId)];
    if (view.state.exists) view.state.shown = true;
}

void MediationStandIn::HideView(MediationViewFormat format, const std::string& unitId) {
    Record("hideView:" + ViewKey(format, unitId));
    std::lock_guard lock(_mutex);
    _views[ViewKey(format, unitId)].state.shown = false;
}

void MediationStandIn::SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) {
    Record("extra:" + unitId + ":" + key + "=" + value);
    std::lock_guard lock(_mutex);
    _views[ViewKey(MediationViewFormat::Banner, unitId)].state.extraParameters[key] = value;
}

void MediationStandIn::StartViewAutoRefresh(MediationViewFormat format, const std::string& unitId) {
    Record("refresh:on:" + ViewKey(format, unitId));
    std::lock_guard lock(_mutex);
    _views[ViewKey(format, unitId)].state.autoRefresh = true;
}

void MediationStandIn::StopViewAutoRefresh(MediationViewFormat format, const std::string& unitId) {
    Record("refresh:off:" + ViewKey(format, unitId));
    std::lock_guard lock(_mutex);
    _views[ViewKey(format, unitId)].state.autoRefresh = false;
}

std::optional<MediationViewState> MediationStandIn::View(MediationViewFormat format, const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    auto it = _views.find(ViewKey(format, unitId));
    if (it == _views.end()) return std::nullopt;
    return it->second.state;
}

void MediationStandIn::ExpandView(MediationViewFormat format, const std::string& unitId) {
    if (!View(format, unitId).value_or(MediationViewState{}).exists) return;
    const MediationAdInfo info = AdInfo(0.0f);
    Schedule(0.0f, [this, format, unitId, info] {
        DeliverView(format, [unitId, info](const MediationViewCallbacks& c) {
            if (c.onExpanded) c.onExpanded(unitId, info);
        });
    });
}

void MediationStandIn::CollapseView(MediationViewFormat format, const std::string& unitId) {
    if (!View(format, unitId).value_or(MediationViewState{}).exists) return;
    const MediationAdInfo info = AdInfo(0.0f);
    Schedule(0.0f, [this, format, unitId, info] {
        DeliverView(format, [unitId, info](const MediationViewCallbacks& c) {
            if (c.onCollapsed) c.onCollapsed(unitId, info);
        });
    });
}

} // namespace engine::outside
