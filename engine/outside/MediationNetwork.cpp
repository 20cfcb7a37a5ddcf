#include "engine/outside/MediationNetwork.h"

#include "engine/base/RuntimeReset.h"
#include "engine/core/FrameHooks.h"
#include "engine/outside/MediationStandIn.h"
#include "engine/outside/ServiceSlot.h"

namespace engine::outside {

namespace {

ServiceSlot<MediationNetwork, MediationStandIn>& Slot() {
    static ServiceSlot<MediationNetwork, MediationStandIn> slot;
    return slot;
}

const RuntimeResetRegistrar kReset{[] { Slot().Use(nullptr); }};

// The stand-in answers at the input step, so the frame's hand-off drain sees
// what its callbacks posted.
const FrameHookRegistrar kFrameHook{FramePhase::SampleInput, [] {
    if (auto standIn = std::dynamic_pointer_cast<MediationStandIn>(Slot().Peek())) standIn->Tick();
}};

} // namespace

std::shared_ptr<MediationNetwork> MediationNetwork::Current() { return Slot().Get(); }
void MediationNetwork::Use(std::shared_ptr<MediationNetwork> network) { Slot().Use(std::move(network)); }

const char* MediationAdFormatName(MediationAdFormat format) {
    switch (format) {
        case MediationAdFormat::AppOpen: return "AppOpen";
        case MediationAdFormat::Interstitial: return "Interstitial";
        case MediationAdFormat::Rewarded: return "Rewarded";
    }
    return "Interstitial";
}

const char* MediationViewFormatName(MediationViewFormat format) {
    return format == MediationViewFormat::MRec ? "MRec" : "Banner";
}

} // namespace engine::outside
