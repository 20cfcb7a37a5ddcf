/*
 * Registers the names of two ad unit enums and fills an ad unit's configuration from JSON fields.
 * MaxNetworkManager builds its units from such configurations: the type and size choose the list a
 * unit joins, and the position later chooses its anchor.
 */
#include "sdk/core/AdUnitConfig.h"

#include "engine/assets/JsonFields.h"
#include "engine/core/EnumRegistry.h"

ENGINE_ENUM(Ovix::AdUnitSize, "AdUnitSize", "Ovix",
            {{"None", Ovix::AdUnitSize::None},
             {"Adaptive", Ovix::AdUnitSize::Adaptive},
             {"MREC", Ovix::AdUnitSize::MREC},
             {"Banner", Ovix::AdUnitSize::Banner},
             {"IABBanner", Ovix::AdUnitSize::IABBanner},
             {"Leaderboard", Ovix::AdUnitSize::Leaderboard}});

// MaxNetworkManager uses these values as indexes into its anchor tables, so renumbering the enum
// moves the views.
ENGINE_ENUM(Ovix::AdUnitPosition, "AdUnitPosition", "Ovix",
            {{"Top", Ovix::AdUnitPosition::Top},
             {"Bottom", Ovix::AdUnitPosition::Bottom},
             {"TopLeft", Ovix::AdUnitPosition::TopLeft},
             {"TopRight", Ovix::AdUnitPosition::TopRight},
             {"BottomLeft", Ovix::AdUnitPosition::BottomLeft},
             {"BottomRight", Ovix::AdUnitPosition::BottomRight},
             {"Center", Ovix::AdUnitPosition::Center},
             {"LeftCenter", Ovix::AdUnitPosition::LeftCenter},
             {"RightCenter", Ovix::AdUnitPosition::RightCenter},
             {"Custom", Ovix::AdUnitPosition::Custom}});

namespace Ovix {

// Not an exact copy: IsAutoOptimizePos is true in the result even if it was false here, while the
// source stays unchanged.
AdUnitConfig AdUnitConfig::Clone() const {
    AdUnitConfig copy = *this;
    copy.IsAutoOptimizePos = true;
    return copy;
}

// The keys are matched as text, so renaming a member leaves existing data readable as long as its
// key stays.
void AdUnitConfig::Read(const engine::JsonFields& fields) {
    fields.Read("Name", Name);
    fields.Read("AdUnitIdAndroid", AdUnitIdAndroid);
    fields.Read("AdUnitIdiOS", AdUnitIdiOS);
    fields.ReadEnum("Type", Type);
    fields.ReadEnum("Size", Size);
    fields.Read("IsPreload", IsPreload);
    fields.Read("IsReloadAfterShow", IsReloadAfterShow);
    fields.Read("IsReloadIfFail", IsReloadIfFail);
    fields.Read("MaxRetryAttempts", MaxRetryAttempts);
    fields.ReadEnum("Position", Position);
    fields.Read("X", X);
    fields.Read("Y", Y);
    fields.Read("IsCollapsible", IsCollapsible);
    fields.Read("TimeRefresh", TimeRefresh);
    fields.Read("IsSupportNotch", IsSupportNotch);
    fields.Read("IsAutoOptimizePos", IsAutoOptimizePos);
}

} // namespace Ovix
