#pragma once

#include <string>

#include "sdk/ads/AdTypes.h"

namespace engine {
class JsonFields;
}

namespace Ovix {

enum class AdUnitSize { None = 0, Adaptive = 1, MREC = 2, Banner = 3, IABBanner = 4, Leaderboard = 5 };

enum class AdUnitPosition {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
    LeftCenter = 7,
    RightCenter = 8,
    Custom = 9,
};

// A banner at this position sits on the screen's top edge.
inline bool IsTopEdge(AdUnitPosition position) {
    return position == AdUnitPosition::Top || position == AdUnitPosition::TopLeft || position == AdUnitPosition::TopRight;
}

// One configured ad unit of the settings.
struct AdUnitConfig {
    std::string Name;
    std::string AdUnitIdAndroid;
    std::string AdUnitIdiOS;
    AdUnitType Type = AdUnitType::OpenAd;
    AdUnitSize Size = AdUnitSize::None;
    bool IsPreload = false;
    bool IsReloadAfterShow = false;
    bool IsReloadIfFail = false;
    int MaxRetryAttempts = 0;
    AdUnitPosition Position = AdUnitPosition::Top;
    float X = 0.0f;
    float Y = 0.0f;
    bool IsCollapsible = false;
    int TimeRefresh = 0;
    bool IsSupportNotch = false;
    bool IsAutoOptimizePos = true;

    // The network's id of the unit on this platform.
    const std::string& AdUnitId() const { return AdUnitIdAndroid; }
    // Every field copied, except IsAutoOptimizePos, which starts true.
    AdUnitConfig Clone() const;

    void Read(const engine::JsonFields& fields);
};

} // namespace Ovix
