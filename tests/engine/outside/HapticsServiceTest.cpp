/*
 * Checks that the haptics service used on a local machine writes down its pulses and that a new
 * world begins with an empty record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/outside/HapticsService.h"
#include "engine/testing/World.h"

namespace {

using engine::outside::HapticsService;
using engine::outside::RecordingHaptics;
using Pulse = HapticsService::Pulse;

// No desktop vibrates: the local service records each pulse in order, and a
// reset starts a fresh one.
TEST(HapticsServiceTest, TheLocalServiceRecordsPulsesUntilAReset) {
    auto first = std::make_shared<engine::testing::World>();
    // The cast also proves which kind of service is installed: any other kind gives null and ends
    // the test.
    auto recorder = std::dynamic_pointer_cast<RecordingHaptics>(HapticsService::Current());
    ASSERT_NE(recorder, nullptr);
    HapticsService::Current()->MediumPulse();
    HapticsService::Current()->HeavyPulse();
    HapticsService::Current()->HeavyPulse();
    EXPECT_EQ(recorder->Pulses(), (std::vector<Pulse>{Pulse::Medium, Pulse::Heavy, Pulse::Heavy}));
    EXPECT_EQ(recorder->Count(Pulse::Heavy), 2);
    // Destroys the first world before the second is built; its end is part of the reset under
    // test.
    first.reset();

    engine::testing::World second;
    auto fresh = std::dynamic_pointer_cast<RecordingHaptics>(HapticsService::Current());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->Pulses().empty());
}

} // namespace
