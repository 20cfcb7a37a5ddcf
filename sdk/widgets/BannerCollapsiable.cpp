#include "sdk/widgets/BannerCollapsiable.h"

namespace Ovix {

bool BannerCollapsiable::IsShowing() const { return false; }
bool BannerCollapsiable::IsActive() const { return false; }
void BannerCollapsiable::StartAd(float) {}
void BannerCollapsiable::StopAd() {}
void BannerCollapsiable::ShowAd() {}
void BannerCollapsiable::HideAd() {}
void BannerCollapsiable::LogErr(std::string_view) {}
void BannerCollapsiable::Start() {}
engine::Routine BannerCollapsiable::CoStart(float) { co_return; }
void BannerCollapsiable::ChooseUnitAndLayout() {}
void BannerCollapsiable::LayOutFor(bool) {}
void BannerCollapsiable::SetBackdropActive(bool) {}

} // namespace Ovix
