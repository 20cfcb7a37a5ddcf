#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine::outside {

// The full-screen formats of the mediation network.
enum class MediationAdFormat { AppOpen, Interstitial, Rewarded };
// The view formats: a banner strip and a medium rectangle.
enum class MediationViewFormat { Banner, MRec };

// The nine anchors a view is created at, numbered as the network numbers them.
enum class MediationViewPosition {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// What the network reports about an ad it served.
struct MediationAdInfo {
    std::string networkName;
    long latencyMillis = 0;
    double revenue = 0.0;
    std::string revenuePrecision;
};

// What the network reports about a failed load or show.
struct MediationErrorInfo {
    std::string message;
    long latencyMillis = 0;
};

struct MediationReward {
    std::string label;
    int amount = 0;
};

// The network's configuration, as its start reports it.
struct MediationSdkConfiguration {
    std::string countryCode;
};

using MediationAdCallback = std::function<void(const std::string& unitId, const MediationAdInfo& ad)>;
using MediationErrorCallback = std::function<void(const std::string& unitId, const MediationErrorInfo& error)>;

// The callbacks of a full-screen format; an empty one is not subscribed.
// The reward is reported for rewarded ads only.
struct MediationFullScreenCallbacks {
    MediationAdCallback onLoaded;
    MediationErrorCallback onLoadFailed;
    MediationAdCallback onDisplayed;
    std::function<void(const std::string& unitId, const MediationErrorInfo& error, const MediationAdInfo& ad)>
        onDisplayFailed;
    MediationAdCallback onClicked;
    MediationAdCallback onHidden;
    MediationAdCallback onRevenuePaid;
    std::function<void(const std::string& unitId, const MediationReward& reward, const MediationAdInfo& ad)>
        onReceivedReward;
};

// The callbacks of a view format; an empty one is not subscribed.
struct MediationViewCallbacks {
    MediationAdCallback onLoaded;
    MediationErrorCallback onLoadFailed;
    MediationAdCallback onClicked;
    MediationAdCallback onRevenuePaid;
    MediationAdCallback onExpanded;
    MediationAdCallback onCollapsed;
};

// The ad mediation network: exactly the calls the SDK's adapter makes, by
// unit id. The adapter calls it on the main thread, except for the country
// code, which it reads in a revenue callback. Every callback, the start's
// answer included, comes on a thread of the network's own.
class MediationNetwork {
public:
    virtual ~MediationNetwork() = default;

    // Whether the user agreed to personalised ads; handed over before the
    // start and again whenever the answer changes.
    virtual void SetHasUserConsent(bool hasConsent) = 0;
    // Subscribes to the start's answer (the network answers once).
    virtual void AddSdkInitializedHandler(std::function<void(const MediationSdkConfiguration&)> handler) = 0;
    virtual void Start() = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual void LoadAd(MediationAdFormat format, const std::string& unitId) = 0;
    virtual bool IsAdReady(MediationAdFormat format, const std::string& unitId) = 0;
    // Shows with no placement and no custom data.
    virtual void ShowAd(MediationAdFormat format, const std::string& unitId) = 0;

    // Creating a view starts its load.
    virtual void CreateView(MediationViewFormat format, const std::string& unitId, MediationViewPosition position) = 0;
    // An MREC whose top-left corner is at a point in dp from the safe area's top-left corner.
    virtual void CreateMRecAt(const std::string& unitId, float xDp, float yDp) = 0;
    virtual void DestroyView(MediationViewFormat format, const std::string& unitId) = 0;
    virtual void ShowView(MediationViewFormat format, const std::string& unitId) = 0;
    virtual void HideView(MediationViewFormat format, const std::string& unitId) = 0;
    virtual void SetBannerExtraParameter(const std::string& unitId, const std::string& key, const std::string& value) = 0;
    virtual void StartViewAutoRefresh(MediationViewFormat format, const std::string& unitId) = 0;
    virtual void StopViewAutoRefresh(MediationViewFormat format, const std::string& unitId) = 0;

    // Pixels per dp.
    virtual float ScreenDensity() = 0;
    // The adaptive banner's height in dp for a width in dp (not positive: the screen's width).
    virtual float AdaptiveBannerHeight(float widthDp) = 0;
    // The country code of the configuration; any thread.
    virtual std::string CountryCode() = 0;

    virtual void Subscribe(MediationAdFormat format, MediationFullScreenCallbacks callbacks) = 0;
    virtual void Subscribe(MediationViewFormat format, MediationViewCallbacks callbacks) = 0;

    // The network in use: the local stand-in unless something put another in.
    static std::shared_ptr<MediationNetwork> Current();
    static void Use(std::shared_ptr<MediationNetwork> network);
};

const char* MediationAdFormatName(MediationAdFormat format);
const char* MediationViewFormatName(MediationViewFormat format);

} // namespace engine::outside
