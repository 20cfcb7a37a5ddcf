#include "sdk/widgets/AdBreak.h"

#include "sdk/widgets/AdBreakObject.h"

namespace Ovix {

bool AdBreak::IsActive() const { return false; }
void AdBreak::StartAutoAd() {}
void AdBreak::StopAutoAd() {}
void AdBreak::Start() {}
void AdBreak::OnDisable() {}
engine::Routine AdBreak::CoStartTask() { co_return; }
float AdBreak::IntervalSeconds() { return 0.0f; }
void AdBreak::BeginBreak() {}
void AdBreak::EndBreak() {}

} // namespace Ovix
