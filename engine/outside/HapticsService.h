#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace engine::outside {

// The phone's haptic feedback: short medium and heavy pulses. The game calls
// it from the main thread; a failure of the device is not reported.
class HapticsService {
public:
    enum class Pulse { Medium, Heavy };

    virtual ~HapticsService() = default;
    virtual void MediumPulse() = 0;
    virtual void HeavyPulse() = 0;

    // The service in use: the local one unless something set its own.
    static std::shared_ptr<HapticsService> Current();
    // Replaces the service; null goes back to the local one. A runtime reset
    // does the same.
    static void Use(std::shared_ptr<HapticsService> service);
};

// The desktop's haptics: no desktop vibrates, so every pulse is recorded in
// order instead, for whoever wants to know what would have been felt.
class RecordingHaptics : public HapticsService {
public:
    void MediumPulse() override;
    void HeavyPulse() override;

    std::vector<Pulse> Pulses() const;
    int Count(Pulse pulse) const;
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<Pulse> _pulses;
};

} // namespace engine::outside
