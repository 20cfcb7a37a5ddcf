#include "sdk/widgets/BannerBackground.h"

namespace Ovix {

void BannerBackground::Show(AdUnitSize, AdUnitPosition) {}
void BannerBackground::Show() {}
void BannerBackground::Hide() {}
void BannerBackground::Awake() {}
bool BannerBackground::IsEnabledForBanners() const { return false; }
void BannerBackground::LayOut(AdUnitSize, AdUnitPosition) {}
void BannerBackground::ShowLaidOut() {}
void BannerBackground::HideNow() {}

} // namespace Ovix
