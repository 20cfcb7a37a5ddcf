/*
 * Simulates an ad network inside the process, answering loads, shows and views from settings,
 * scripts and the real-time clock. Calls change state under one mutex and schedule actions with a
 * due time; Tick runs those that are due, and they pass the callbacks to a worker thread, so
 * nothing is reported unless Tick keeps being called. Generation counters let a late load answer
 * notice that its ad or view was replaced. Methods release the mutex before calling one another,
 * because the callee may take it too.
 */
#include "engine/outside/MediationStandIn.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/base/Console.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/outside/TestAdOverlay.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"

namespace engine::outside {

namespace {

// Set through a static method, with no instance and so no instance mutex at hand, hence the
// atomic.
std::atomic<bool> g_closesByItself{false};

const RuntimeResetRegistrar kReset{[] { g_closesByItself.store(false); }};

constexpr const char* kNoFillMessage = "No fill";

// These names are also the spellings the settings file accepts for rewardTiming, so changing a
// text changes which files are understood.
const char* RewardTimingName(MediationRewardTiming timing) {
    switch (timing) {
        case MediationRewardTiming::BeforeClose: return "BeforeClose";
        case MediationRewardTiming::AfterClose: return "AfterClose";
        case MediationRewardTiming::Never: return "Never";
    }
    return "BeforeClose";
}

// A missing key leaves the field alone silently; a wrong type logs an error and also leaves it,
// because get throws before the assignment. Number types convert, so 2 in a float field becomes
// 2.0, while text there is an error.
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

// One scripted outcome: {"outcome": "Fill" | "NoFill" | "Fail", "message": text, "latencySeconds": number}.
std::optional<MediationLoadOutcome> ReadOutcome(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    MediationLoadOutcome outcome;
    const std::string kind = entry.value("outcome", std::string());
    if (kind == "Fill")
        outcome.kind = MediationLoadOutcome::Kind::Fill;
    else if (kind == "NoFill")
        outcome.kind = MediationLoadOutcome::Kind::NoFill;
    else if (kind == "Fail")
        outcome.kind = MediationLoadOutcome::Kind::Fail;
    else
        return std::nullopt;
    // Both keys are optional and a wrong type is passed over without an error line. An unset
    // latency is later replaced by the settings' latency in NextAnswer.
    if (auto it = entry.find("message"); it != entry.end() && it->is_string()) outcome.message = it->get<std::string>();
    if (auto it = entry.find("latencySeconds"); it != entry.end() && it->is_number()) outcome.latencySeconds = it->get<float>();
    return outcome;
}

// The scripts of the file: {"unit id": [outcome, ...], ...}.
std::map<std::string, std::deque<MediationLoadOutcome>> ReadScripts(const nlohmann::json& document) {
    std::map<std::string, std::deque<MediationLoadOutcome>> scripts;
    auto it = document.find("scripts");
    if (it == document.end()) return scripts;
    if (!it->is_object()) {
        Console::LogError("MediationStandIn: the setting 'scripts' is not an object of unit ids; ignoring it");
        return scripts;
    }
    for (const auto& [unitId, entries] : it->items()) {
        // A value that is not an array counts as an empty list, so that unit gets no script. The
        // conditional yields a temporary, which the loop keeps alive until it ends.
        for (const auto& entry : entries.is_array() ? entries : nlohmann::json::array()) {
            // An unknown outcome is dropped and the later ones move up: Fill, an unknown word,
            // Fail is played as Fill, then Fail.
            if (auto outcome = ReadOutcome(entry))
                scripts[unitId].push_back(*outcome);
            else
                Console::LogError("MediationStandIn: a scripted load of '" + unitId + "' is not a known outcome; skipping it");
        }
    }
    return scripts;
}

struct LocalFile {
    MediationStandInSettings settings;
    std::map<std::string, std::deque<MediationLoadOutcome>> scripts;
};

LocalFile ReadLocalFile(const std::string& path) {
    LocalFile file;
    MediationStandInSettings& settings = file.settings;
    // Set before the file is looked at, so the process-wide default also holds when the file is
    // missing or malformed, and a closesByItself key can still override it.
    settings.closesByItself = g_closesByItself.load();
    if (!Files::Exists(path)) return file;
    // Parsed without exceptions: a syntax error gives a discarded value, and so does the empty
    // text used when the file cannot be read.
    const nlohmann::json document = nlohmann::json::parse(Files::ReadText(path).value_or(""), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Console::LogError("MediationStandIn: " + path + " is not a JSON object; using the default settings");
        return file;
    }
    ReadField(document, "latencySeconds", settings.latencySeconds);
    ReadField(document, "startSeconds", settings.startSeconds);
    ReadField(document, "fillRate", settings.fillRate);
    ReadField(document, "failureMessage", settings.failureMessage);
    ReadField(document, "expirySeconds", settings.expirySeconds);
    ReadField(document, "displaySeconds", settings.displaySeconds);
    ReadField(document, "closesByItself", settings.closesByItself);
    ReadField(document, "revenue", settings.revenue);
    ReadField(document, "revenuePrecision", settings.revenuePrecision);
    ReadField(document, "rewardDelaySeconds", settings.rewardDelaySeconds);
    ReadField(document, "networkName", settings.networkName);
    ReadField(document, "countryCode", settings.countryCode);
    if (auto it = document.find("rewardTiming"); it != document.end()) {
        // A value that is not text becomes empty, which matches no name and ends in the error line
        // below.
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
    // An optional setting: left unset, ScreenDensity works from the screen's dpi instead. A wrong
    // type is passed over without an error line.
    if (auto it = document.find("screenDensity"); it != document.end() && it->is_number()) settings.screenDensity = it->get<float>();
    file.scripts = ReadScripts(document);
    return file;
}

// Views are kept by format and unit id.
std::string ViewKey(MediationViewFormat format, const std::string& unitId) {
    // The unit id "home" gives "Banner:home" and "MRec:home", so one id can have a view of each
    // format.
    return std::string(MediationViewFormatName(format)) + ":" + unitId;
}

// Rounds instead of cutting off: 0.29 as a float is slightly less than 0.29, so cutting would give
// 289 ms where rounding gives 290.
long Millis(float seconds) { return std::lround(static_cast<double>(seconds) * 1000.0); }

// Phones get the short strip, screens as wide as a leaderboard the tall one.
float AdaptiveHeightDp(float widthDp) { return widthDp >= 728.0f ? 90.0f : 50.0f; }

// DrawViews uses only the height; a banner's width comes from the safe area.
constexpr Vector2 kBannerSizeDp{320.0f, 50.0f};
constexpr Vector2 kMRecSizeDp{300.0f, 250.0f};

} // namespace

// --- set-up ---

MediationStandIn::MediationStandIn() {
    LocalFile file = ReadLocalFile(FilePath());
    _settings = std::move(file.settings);
    _scripts = std::move(file.scripts);
}

MediationStandIn::~MediationStandIn() = default;

std::string MediationStandIn::FilePath() { return Files::Join(Application::persistentDataPath(), "mediation.json"); }

void MediationStandIn::SetClosesByItselfByDefault(bool closesByItself) { g_closesByItself.store(closesByItself); }

MediationStandInSettings MediationStandIn::settings() const {
    std::lock_guard lock(_mutex);
    return _settings;
}

void MediationStandIn::Configure(MediationStandInSettings settings) {
    std::lock_guard lock(_mutex);
    // Replaces all settings at once. Loads already scheduled keep the outcome and latency they
    // captured, but read the expiry time, network name and revenue when they run.
    _settings = std::move(settings);
}

void MediationStandIn::ScriptLoads(const std::string& unitId, std::vector<MediationLoadOutcome> outcomes) {
    std::lock_guard lock(_mutex);
    auto& script = _scripts[unitId];
    // Appends, so these outcomes are played after any still left from the file or an earlier call.
    script.insert(script.end(), outcomes.begin(), outcomes.end());
}

void MediationStandIn::ExpireAd(const std::string& unitId) {
    std::lock_guard lock(_mutex);
    // IsAdReady wants the current time to be below the expiry, so setting it to now ends the ad at
    // once. A unit id that was never loaded is ignored.
    if (auto it = _ads.find(unitId); it != _ads.end()) it->second.expiresTicks = Time::RealTicks();
}

// Takes the mutex itself, so callers record before they lock.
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
    // A negative delay counts as zero, which means due at the next look at the queue.
    const std::int64_t due = Time::RealTicks() + Time::SecondsToTicks(std::max(0.0f, delaySeconds));
    std::lock_guard lock(_mutex);
    // The running number keeps actions with the same due tick in the order they were scheduled.
    _scheduled.push_back({due, _nextOrder++, std::move(action)});
}

// The order of the pass matters: close the overlay, run what is due, flush the worker, then draw
// the views as those actions left them.
void MediationStandIn::Tick() {
    // A self-closing overlay whose time is up (or whose objects a scene
    // change took away) closes first, so its callbacks go out in this pass.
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
    // Called with the mutex released, because CloseOverlay takes it.
    if (closeNow) CloseOverlay();

    // An action may schedule another that is due at once, so the queue is looked at again, with a
    // fresh time, until nothing is due.
    for (;;) {
        std::vector<Scheduled> due;
        {
            std::lock_guard lock(_mutex);
            const std::int64_t now = Time::RealTicks();
            // Gathers the due actions at the front so that they can be moved out and erased as one
            // range, while the later ones stay queued.
            auto firstLater = std::stable_partition(_scheduled.begin(), _scheduled.end(),
                                                    [now](const Scheduled& item) { return item.dueTicks <= now; });
            due.assign(std::make_move_iterator(_scheduled.begin()), std::make_move_iterator(firstLater));
            _scheduled.erase(_scheduled.begin(), firstLater);
        }
        if (due.empty()) break;
        // Due time decides first, then the running number: tick 5 with number 9 runs before tick 7
        // with number 2.
        std::sort(due.begin(), due.end(), [](const Scheduled& a, const Scheduled& b) {
            return a.dueTicks != b.dueTicks ? a.dueTicks < b.dueTicks : a.order < b.order;
        });
        // Runs without the mutex, since the actions take it and may add to the queue.
        for (Scheduled& item : due) item.action();
    }
    // Comes before the frame's hand-off drain, so what the callbacks posted to the main thread is
    // handled in this frame.
    _worker.Flush();
    DrawViews();
}

void MediationStandIn::DrawViews() {
    float density = ScreenDensity();
    if (density <= 0.0f) density = 1.0f;  // a screen of unknown dpi: one pixel to the dp
    // A banner spans the safe area's width, as tall as its kind; an MREC has
    // the one fixed size.
    const float bannerWidthDp = Screen::safeArea().width / density;
    // Rebuilt from nothing on each pass, so a view that was hidden or destroyed drops out of the
    // drawing.
    _viewBoxes.clear();
    {
        std::lock_guard lock(_mutex);
        for (const auto& [key, view] : _views) {
            if (!view.state.exists || !view.state.shown) continue;
            Vector2 sizeDp = kMRecSizeDp;
            if (view.format == MediationViewFormat::Banner) {
                // Only the exact text "True" turns the adaptive height on. A safe area of 1170
                // pixels at density 3 is 390 dp wide and gets 50 dp; 2400 pixels are 800 dp and
                // get 90 dp.
                auto adaptive = view.state.extraParameters.find("adaptive_banner");
                const bool isAdaptive = adaptive != view.state.extraParameters.end() && adaptive->second == "True";
                sizeDp = Vector2(bannerWidthDp, isAdaptive ? AdaptiveHeightDp(bannerWidthDp) : kBannerSizeDp.y);
            }
            _viewBoxes.push_back({view.format, TestAdViewRect(view.state, sizeDp, density)});
        }
    }
    _drawnViews.Show(_viewBoxes);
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

std::vector<MediationFullScreenCallbacks> MediationStandIn::SubscribersOf(MediationAdFormat format) {
    std::lock_guard lock(_mutex);
    // Returns a copy, so a subscription made during delivery does not disturb the loop over it. A
    // format nobody subscribed to gets an empty list.
    return _fullScreenCallbacks[format];
}

std::vector<MediationViewCallbacks> MediationStandIn::SubscribersOf(MediationViewFormat format) {
    std::lock_guard lock(_mutex);
    return _viewCallbacks[format];
}

// Calls one callback, chosen by a pointer to member, on each subscriber of the format. The
// subscriber list, unit id and arguments are copied into the job, because it runs on the worker
// after this call may have returned.
template <class Format, class Member, class... Args>
void MediationStandIn::Report(Format format, Member member, const std::string& unitId, Args... args) {
    Deliver([subscribers = SubscribersOf(format), member, unitId, args...] {
        for (const auto& callbacks : subscribers) {
            // An empty callback means not subscribed, and calling it would throw.
            if (const auto& callback = callbacks.*member) callback(unitId, args...);
        }
    });
}

// Subscribers are looked up when the delay is over, so one that subscribes in between is still
// told.
template <class Format, class Member, class... Args>
void MediationStandIn::ReportAfter(float delaySeconds, Format format, Member member, const std::string& unitId, Args... args) {
    Schedule(delaySeconds, [this, format, member, unitId, args...] { Report(format, member, unitId, args...); });
}

// Decides a load's outcome: the unit's script is used up first, then the fill rate applies.
// Full-screen ads and views with the same unit id draw from the same script.
MediationStandIn::Answer MediationStandIn::NextAnswer(const std::string& unitId) {
    std::lock_guard lock(_mutex);
    auto& script = _scripts[unitId];
    if (!script.empty()) {
        const MediationLoadOutcome outcome = script.front();
        script.pop_front();
        Answer answer;
        answer.filled = outcome.kind == MediationLoadOutcome::Kind::Fill;
        // A message is used only for Fail; NoFill reports the fixed text even when its entry
        // carries a message.
        answer.message = outcome.kind == MediationLoadOutcome::Kind::Fail ? outcome.message : std::string(kNoFillMessage);
        answer.latency = outcome.latencySeconds.value_or(_settings.latencySeconds);
        return answer;
    }
    // Evenly spread fills: the n-th unscripted load fills when the
    // fractional part of n times the golden ratio is below the fill rate.
    const double draw = std::fmod(static_cast<double>(++_fillDraws) * 0.6180339887498949, 1.0);
    const std::string message = _settings.failureMessage.empty() ? std::string(kNoFillMessage) : _settings.failureMessage;
    // With a fill rate of 0.5, draws 1 to 4 are about 0.618, 0.236, 0.854 and 0.472, so the second
    // and fourth fill. A draw is at least 0 and below 1, so rate 0 never fills and rate 1 always
    // does. Scripted loads do not advance the counter.
    return {draw < _settings.fillRate, message, _settings.latencySeconds};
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
    // An empty handler is dropped here, because the start's answer calls the stored ones without
    // testing them.
    if (!handler) return;
    std::lock_guard lock(_mutex);
    _initHandlers.push_back(std::move(handler));
}

void MediationStandIn::Start() {
    // Recorded before the check for a repeated start, so the call list shows the repeats as well.
    Record("start");
    float delay;
    {
        std::lock_guard lock(_mutex);
        // The network answers its first start only.
        if (++_starts > 1) return;
        delay = _settings.startSeconds;
    }
    // Handlers and country code are read when the delay is over. A handler added while the start
    // is pending is still called; one added after this action has run is not.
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
    // At 160 dpi one dp is one pixel, so 480 dpi gives 3. An unknown dpi of zero or below gives 0,
    // which callers must handle before dividing.
    return std::max(0.0f, Screen::dpi()) / 160.0f;
}

float MediationStandIn::AdaptiveBannerHeight(float widthDp) {
    if (widthDp <= 0.0f) {
        const float density = ScreenDensity();
        // A 1080 pixel screen at density 3 is 360 dp wide. With density 0 the pixels are taken as
        // dp, which avoids the division.
        widthDp = density > 0.0f ? static_cast<float>(Screen::width()) / density : static_cast<float>(Screen::width());
    }
    return AdaptiveHeightDp(widthDp);
}

// --- full-screen ads ---

void MediationStandIn::LoadAd(MediationAdFormat format, const std::string& unitId) {
    Record(std::string("load:") + MediationAdFormatName(format) + ":" + unitId);
    std::uint64_t generation;
    {
        std::lock_guard lock(_mutex);
        FullScreenAd& ad = _ads[unitId];
        // A new load gives up the ad in hand, so IsAdReady is false until the new answer arrives,
        // even if that one fails.
        ad.loaded = false;
        // The scheduled answer carries this number and gives up if a later load has raised it.
        generation = ++ad.generation;
    }
    // Drawn at the call and not when the answer is due, so scripts are used in the order of the
    // loads. A load that is replaced has still used up its outcome.
    const Answer answer = NextAnswer(unitId);
    Schedule(answer.latency, [this, format, unitId, generation, answer] {
        {
            std::lock_guard lock(_mutex);
            FullScreenAd& ad = _ads[unitId];
            if (ad.generation != generation) return;  // a newer load took its place
            if (answer.filled) {
                ad.loaded = true;
                // The lifetime counts from the fill, not from the request.
                ad.expiresTicks = Time::RealTicks() + Time::SecondsToTicks(_settings.expirySeconds);
                // Consent is taken as it stands at the fill; an answer not yet given counts as no.
                _personalised.push_back(_consent.value_or(false));
            }
        }
        // Outside the locked block, since AdInfo and Report both take the mutex.
        if (answer.filled)
            Report(format, &MediationFullScreenCallbacks::onLoaded, unitId, AdInfo(answer.latency));
        else
            Report(format, &MediationFullScreenCallbacks::onLoadFailed, unitId, MediationErrorInfo{answer.message, Millis(answer.latency)});
    });
}

bool MediationStandIn::IsAdReady(MediationAdFormat, const std::string& unitId) {
    std::lock_guard lock(_mutex);
    auto it = _ads.find(unitId);
    // Ads are kept by unit id alone, so the format plays no part. At the expiry tick itself the ad
    // is no longer ready.
    return it != _ads.end() && it->second.loaded && Time::RealTicks() < it->second.expiresTicks;
}

void MediationStandIn::ShowAd(MediationAdFormat format, const std::string& unitId) {
    Record(std::string("show:") + MediationAdFormatName(format) + ":" + unitId);
    std::string failure;
    // Both checks come before the ad is marked as used, so a show refused because of an open
    // overlay leaves a ready ad ready.
    if (IsOverlayOpen())
        failure = "Another ad is showing";
    else if (!IsAdReady(format, unitId))
        failure = "Ad not ready";
    const MediationAdInfo info = AdInfo(0.0f);
    if (!failure.empty()) {
        // Even an immediate failure goes through the queue, so the caller is told from a later
        // Tick and not from inside this call.
        ReportAfter(0.0f, format, &MediationFullScreenCallbacks::onDisplayFailed, unitId, MediationErrorInfo{failure, 0}, info);
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _ads[unitId].loaded = false;  // a shown ad is used up
    }
    OpenOverlay(format, unitId);
    // Displayed is queued before revenue, and the running number keeps that order when both fall
    // on the same tick.
    ReportAfter(0.0f, format, &MediationFullScreenCallbacks::onDisplayed, unitId, info);
    ReportAfter(0.0f, format, &MediationFullScreenCallbacks::onRevenuePaid, unitId, info);
}

// --- the overlay ---

void MediationStandIn::OpenOverlay(MediationAdFormat format, const std::string& unitId) {
    // The buttons may outlive the stand-in: one that is gone makes them do nothing.
    const std::weak_ptr<MediationStandIn> self = weak_from_this();
    // Built before the mutex is taken, because hasUserConsent locks it. The buttons work only if a
    // shared pointer owns this object; otherwise the weak pointer is empty.
    GameObject* root = BuildTestAdOverlay(
        hasUserConsent().value_or(false),
        [self] {
            if (auto standIn = self.lock()) standIn->ClickAd();
        },
        [self] {
            if (auto standIn = self.lock()) standIn->CloseAd();
        });
    std::lock_guard lock(_mutex);
    // The opening time is what Tick measures displaySeconds from, and the reference to the root is
    // how it notices that the overlay's objects are gone.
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
        // Copied, not taken: the ad stays open and each further click is reported again.
        showing = _showing;
    }
    if (showing) ReportAfter(0.0f, showing->format, &MediationFullScreenCallbacks::onClicked, showing->unitId, AdInfo(0.0f));
}

void MediationStandIn::CloseAd() { CloseOverlay(); }

void MediationStandIn::CloseOverlay() {
    std::optional<Showing> showing;
    MediationRewardTiming timing;
    float rewardDelay;
    {
        std::lock_guard lock(_mutex);
        // Taking the value out under the lock makes closing happen once: if the button and Tick
        // both ask, the second finds nothing and reports nothing.
        showing = std::exchange(_showing, std::nullopt);
        timing = _settings.rewardTiming;
        rewardDelay = _settings.rewardDelaySeconds;
    }
    if (!showing) return;
    // The objects may already be gone, for instance after a scene change; the callbacks below
    // still go out.
    if (GameObject* root = showing->root.Get()) Object::Destroy(root);

    const MediationAdFormat format = showing->format;
    const std::string unitId = showing->unitId;
    const MediationAdInfo info = AdInfo(0.0f);
    const MediationReward reward{"coins", 1};
    const bool rewarded = format == MediationAdFormat::Rewarded;
    // Queued ahead of onHidden, so the reward arrives first. With the timing Never neither reward
    // branch runs.
    if (rewarded && timing == MediationRewardTiming::BeforeClose)
        ReportAfter(0.0f, format, &MediationFullScreenCallbacks::onReceivedReward, unitId, reward, info);
    ReportAfter(0.0f, format, &MediationFullScreenCallbacks::onHidden, unitId, info);
    // Queued after onHidden, so even a reward delay of 0 keeps the reward behind it.
    if (rewarded && timing == MediationRewardTiming::AfterClose)
        ReportAfter(rewardDelay, format, &MediationFullScreenCallbacks::onReceivedReward, unitId, reward, info);
}

// --- views ---

void MediationStandIn::CreateView(MediationViewFormat format, const std::string& unitId, MediationViewPosition position) {
    Record("create:" + ViewKey(format, unitId));
    CreateViewAt(format, unitId, position, std::nullopt);
}

void MediationStandIn::CreateMRecAt(const std::string& unitId, float xDp, float yDp) {
    Record("create:" + ViewKey(MediationViewFormat::MRec, unitId));
    CreateViewAt(MediationViewFormat::MRec, unitId, std::nullopt, std::make_pair(xDp, yDp));
}

// The callers give either an anchor or a point, never both. The view starts loading at once but is
// drawn only after ShowView.
void MediationStandIn::CreateViewAt(MediationViewFormat format, const std::string& unitId, std::optional<MediationViewPosition> position,
                                    std::optional<std::pair<float, float>> dpPoint) {
    {
        std::lock_guard lock(_mutex);
        ViewRecord& view = _views[ViewKey(format, unitId)];
        view.format = format;
        MediationViewState& state = view.state;
        // Creating a view again drops its old state, extra parameters included, so those must be
        // set after creation. The generation lies outside the state and keeps counting.
        state = MediationViewState{};
        state.exists = true;
        state.position = position;
        state.dpPoint = dpPoint;
    }
    StartViewLoad(format, unitId);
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
            ViewRecord& view = _views[ViewKey(format, unitId)];
            if (view.generation != generation || !view.state.exists) return;  // destroyed or created anew
            // Counts answered loads, failed ones included; loads that were overtaken returned
            // above.
            ++view.state.loads;
            if (answer.filled) _personalised.push_back(_consent.value_or(false));
        }
        if (answer.filled) {
            // A view counts its impression as soon as it is filled.
            Report(format, &MediationViewCallbacks::onLoaded, unitId, AdInfo(answer.latency));
            Report(format, &MediationViewCallbacks::onRevenuePaid, unitId, AdInfo(answer.latency));
        } else {
            Report(format, &MediationViewCallbacks::onLoadFailed, unitId, MediationErrorInfo{answer.message, Millis(answer.latency)});
        }
    });
}

void MediationStandIn::DestroyView(MediationViewFormat format, const std::string& unitId) {
    Record("destroy:" + ViewKey(format, unitId));
    std::lock_guard lock(_mutex);
    ViewRecord& view = _views[ViewKey(format, unitId)];
    view.state = MediationViewState{};
    // Makes a load still under way give up, even if the same view is created again before its
    // answer is due.
    ++view.generation;
}

void MediationStandIn::ShowView(MediationViewFormat format, const std::string& unitId) {
    Record("showView:" + ViewKey(format, unitId));
    std::lock_guard lock(_mutex);
    ViewRecord& view = _views[ViewKey(format, unitId)];
    // Showing a view that was not created, or was destroyed, has no effect and is not remembered
    // for a later creation.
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
    // Only the flag changes here, for View to report; no load is started.
    _views[ViewKey(format, unitId)].state.autoRefresh = true;
}

void MediationStandIn::StopViewAutoRefresh(MediationViewFormat format, const std::string& unitId) {
    Record("refresh:off:" + ViewKey(format, unitId));
    std::lock_guard lock(_mutex);
    _views[ViewKey(format, unitId)].state.autoRefresh = false;
}

std::optional<MediationViewState> MediationStandIn::View(MediationViewFormat format, const std::string& unitId) const {
    std::lock_guard lock(_mutex);
    // Looks the key up without adding it. Nothing is returned for a view no call has touched,
    // while a destroyed one returns a state whose exists is false.
    auto it = _views.find(ViewKey(format, unitId));
    if (it == _views.end()) return std::nullopt;
    return it->second.state;
}

void MediationStandIn::ExpandView(MediationViewFormat format, const std::string& unitId) {
    // A view that is unknown or destroyed is treated alike: nothing is reported.
    if (View(format, unitId).value_or(MediationViewState{}).exists)
        ReportAfter(0.0f, format, &MediationViewCallbacks::onExpanded, unitId, AdInfo(0.0f));
}

void MediationStandIn::CollapseView(MediationViewFormat format, const std::string& unitId) {
    if (View(format, unitId).value_or(MediationViewState{}).exists)
        ReportAfter(0.0f, format, &MediationViewCallbacks::onCollapsed, unitId, AdInfo(0.0f));
}

} // namespace engine::outside
