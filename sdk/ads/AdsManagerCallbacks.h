#pragma once

#include <string>

#include "engine/core/Event.h"
#include "sdk/ads/AdTypes.h"

namespace Ovix {

// The events of one full-screen or native format, in the order they are
// declared everywhere. The rewarded format's completion also says whether
// the reward was earned.
template <class... CompletionExtra>
struct AdFormatEvents {
    engine::Event<const AdData&> OnLoadEvent;
    engine::Event<const AdData&, float> OnLoadedEvent;
    engine::Event<const AdData&, float, const std::string&> OnLoadedFailedEvent;
    engine::Event<const AdData&> OnDisplayEvent;
    engine::Event<const AdData&> OnDisplayedEvent;
    engine::Event<const AdData&, const std::string&> OnDisplayFailedEvent;
    engine::Event<const AdData&, AdShowStatus, CompletionExtra...> OnDisplayCompletedEvent;
    engine::Event<const AdData&> OnClickedEvent;
    engine::Event<const AdData&, const AdPaid&> OnPaidEvent;
    engine::Event<const AdData&> OnClosedEvent;
};

// A banner view never fails to display once it is loaded, so its group has
// no display-failed event.
struct BannerAdEvents {
    engine::Event<const AdData&> OnLoadEvent;
    engine::Event<const AdData&, float> OnLoadedEvent;
    engine::Event<const AdData&, float, const std::string&> OnLoadedFailedEvent;
    engine::Event<const AdData&> OnDisplayEvent;
    engine::Event<const AdData&> OnDisplayedEvent;
    engine::Event<const AdData&, AdShowStatus> OnDisplayCompletedEvent;
    engine::Event<const AdData&> OnClickedEvent;
    engine::Event<const AdData&, const AdPaid&> OnPaidEvent;
    engine::Event<const AdData&> OnClosedEvent;
};

// The ad events of every format. They are raised on the main thread only;
// the network's callbacks post to it first.
class AdsManagerCallbacks {
public:
    static inline BannerAdEvents Banner;
    static inline AdFormatEvents<> OpenAd;
    static inline AdFormatEvents<> Interstitial;
    static inline AdFormatEvents<bool> Rewarded;
    static inline AdFormatEvents<> Native;

    // Drops every subscription (run with the engine's runtime reset).
    static void Reset();
};

} // namespace Ovix
