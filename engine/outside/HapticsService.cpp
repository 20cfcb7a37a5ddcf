/*
 * Keeps the haptics service in use in one process-wide slot and implements the recording one,
 * which appends each pulse to a list under a mutex instead of driving a device.
 */
#include "engine/outside/HapticsService.h"

#include <algorithm>

#include "engine/base/RuntimeReset.h"
#include "engine/outside/ServiceSlot.h"

namespace engine::outside {

namespace {

ServiceSlot<HapticsService, RecordingHaptics>& Slot() {
    static ServiceSlot<HapticsService, RecordingHaptics> slot;
    return slot;
}

// A runtime reset replaces the recorder, so pulses from before it are not found through Current
// afterwards.
const RuntimeResetRegistrar kReset{[] { Slot().Use(nullptr); }};

} // namespace

std::shared_ptr<HapticsService> HapticsService::Current() { return Slot().Get(); }
void HapticsService::Use(std::shared_ptr<HapticsService> service) { Slot().Use(std::move(service)); }

void RecordingHaptics::MediumPulse() {
    std::lock_guard lock(_mutex);
    _pulses.push_back(Pulse::Medium);
}

void RecordingHaptics::HeavyPulse() {
    std::lock_guard lock(_mutex);
    _pulses.push_back(Pulse::Heavy);
}

std::vector<HapticsService::Pulse> RecordingHaptics::Pulses() const {
    std::lock_guard lock(_mutex);
    // The copy is made under the lock, so the caller can walk it while further pulses arrive.
    return _pulses;
}

int RecordingHaptics::Count(Pulse pulse) const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(std::count(_pulses.begin(), _pulses.end(), pulse));
}

void RecordingHaptics::Clear() {
    std::lock_guard lock(_mutex);
    _pulses.clear();
}

} // namespace engine::outside
