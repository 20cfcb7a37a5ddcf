/*
 * Checks when frames start, using a fake clock so that the timings are repeatable. Two tests drive
 * the pacer directly, with simulated work between waits, and the last runs the whole player loop
 * on the same kind of clock. Times are in nanoseconds, except in the player test, which reads
 * seconds.
 */
#include "engine/core/FramePacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/testing/FakeFrameClock.h"
#include "engine/testing/World.h"

namespace coretest {

using engine::FramePacer;

constexpr int64_t kMs = 1'000'000;

using FakeClock = engine::testing::FakeFrameClock;

TEST(FramePacing, SixtyFramesASecondWithNoDriftAndAShortSpin) {
    FakeClock clock;
    FramePacer pacer(clock);
    const int64_t first = pacer.WaitForNextFrame(60);
    for (int frame = 1; frame <= 600; ++frame) {
        clock.Work(3 * kMs);
        const int64_t start = pacer.WaitForNextFrame(60);
        // Measured from the first frame, so small errors add up: 10 ns too much per frame would be
        // 6000 ns at frame 600, beyond the 2000 allowed.
        ASSERT_NEAR(double(start - first), frame * 1e9 / 60.0, 2000.0) << "frame " << frame;
    }
    EXPECT_LE(clock.longestSpin, FramePacer::kSpinTicks + 1000);
    EXPECT_GT(clock.longestSpin, 0) << "the last stretch is spun, not slept";
}

TEST(FramePacing, AStallGivesOneLateFrameThenANewSchedule) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.WaitForNextFrame(60);
    for (int i = 0; i < 10; ++i) pacer.WaitForNextFrame(60);
    // 100 ms is about six frames at 60 a second, enough to show whether the missed ones are made
    // up for.
    clock.Work(100 * kMs);
    const int64_t stallEnd = clock.now;
    const int64_t late = pacer.WaitForNextFrame(60);
    EXPECT_LE(late - stallEnd, 1000) << "the late frame starts at once";
    std::vector<int64_t> starts;
    while (starts.size() < 6) starts.push_back(pacer.WaitForNextFrame(60) - late);
    for (size_t i = 0; i < starts.size(); ++i)
        EXPECT_NEAR(double(starts[i]), (i + 1) * 1e9 / 60.0, 2000.0) << "no catch-up burst, frame " << i;
}

// Switches the target rate after a number of frames and records when frames ran.
class RateSwitch : public engine::Behaviour {
    ENGINE_OBJECT(RateSwitch, engine::Behaviour, "Test", 0)

public:
    std::vector<double> realTimes;

protected:
    void Update() override {
        realTimes.push_back(engine::Time::realtimeSinceStartupAsDouble());
        // The change comes in update 30, so t[0] to t[29] spans 29 gaps of 1/30 s, and t[29] to
        // t[89] spans 60 gaps of 1/60 s, one second.
        if (realTimes.size() == 30) engine::Application::SetTargetFrameRate(60);
        if (realTimes.size() == 90) engine::Application::Quit();
    }
};

TEST(FramePacing, ThePlayerRunsAtTheTargetRateAndFollowsAChange) {
    engine::testing::World world;
    engine::Application::SetTargetFrameRate(30);
    auto* probe = engine::GameObject::Create("rate")->AddComponent<RateSwitch>();
    FakeClock clock;
    engine::Player::Run(clock);
    ASSERT_EQ(probe->realTimes.size(), 90u);
    const auto& t = probe->realTimes;
    EXPECT_NEAR(t[29] - t[0], 29.0 / 30.0, 1e-4) << "30 frames a second first";
    EXPECT_NEAR(t[89] - t[29], 60.0 / 60.0, 1e-4) << "60 from the change on";
}

} // namespace coretest
