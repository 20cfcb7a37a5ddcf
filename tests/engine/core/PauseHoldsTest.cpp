/*
 * Checks that the clock stands at scale 0 while at least one object holds a pause, and that the
 * game's own scale applies again once the last hold goes, by release or by destruction of the
 * holder.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/PauseHolds.h"
#include "engine/core/Time.h"
#include "engine/testing/World.h"

using engine::GameObject;
using engine::PauseHolds;
using engine::Time;

TEST(PauseHolds, ClockStandsStillUntilEveryHolderReleases) {
    engine::testing::World world;
    auto* adBreak = GameObject::Create("AdBreak");
    auto* popup = GameObject::Create("Popup");

    PauseHolds::Take(*adBreak);
    PauseHolds::Take(*adBreak);  // one hold, however often it is taken
    PauseHolds::Take(*popup);
    EXPECT_EQ(Time::timeScale(), 0.0f);

    const float before = Time::time();
    world.Step(3);
    EXPECT_EQ(Time::time(), before);

    // One release undoes both Takes of adBreak; the clock stays at 0 because popup still holds.
    PauseHolds::Release(*adBreak);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    PauseHolds::Release(*popup);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    world.Step();
    EXPECT_GT(Time::time(), before);
}

TEST(PauseHolds, GamePauseUnderAHoldSurvivesTheRelease) {
    engine::testing::World world;
    auto* overlay = GameObject::Create("Overlay");
    PauseHolds::Take(*overlay);
    Time::SetTimeScale(0.0f);  // the game pauses itself behind the overlay
    // The release brings back the scale the game set during the hold, which is 0, and not the 1
    // from before it.
    PauseHolds::Release(*overlay);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST(PauseHolds, DestroyedHolderTakesItsHoldAlong) {
    engine::testing::World world;
    auto* overlay = GameObject::Create("Overlay");
    PauseHolds::Take(*overlay);
    engine::Object::Destroy(overlay);
    EXPECT_EQ(Time::timeScale(), 0.0f);  // deferred: the object lives to the end of the frame
    world.Step();
    // The hold ended with its object, without a Release call.
    EXPECT_FALSE(PauseHolds::Any());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}
