/*
 * Checks skeletons from file to pose: loading a rig, combining skins, posing bones and slots, and
 * playing animations on tracks. SetUp writes and loads a small JSON rig, and the numbers expected
 * in the tests come from that text. Posing runs in a fixed order: Update advances the tracks,
 * Apply writes their values into the skeleton, and UpdateWorldTransform then works out world
 * positions. Event tests need no skeleton, since the animator's own calls deliver the events,
 * which are compared as lines of text.
 */
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/SkeletonAnimator.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace {

using engine::AnimationEvent;
using engine::AnimationEventType;
using engine::Skeleton;
using engine::SkeletonAnimator;
using engine::Skin;

class SkeletonTest : public skeleton_test::SkeletonWorld {
protected:
    const engine::SkeletonData* data = nullptr;

    // A fatal failure here keeps the test body from running, so the tests may dereference data
    // without checking it.
    void SetUp() override {
        data = LoadRig();
        ASSERT_NE(data, nullptr);
    }

    // Tells three cases apart: the sprite's name, an empty text for a slot with no attachment, and
    // "?" for a slot that does not exist, so a misspelt slot name cannot pass for a bare slot.
    static std::string SpriteIn(const Skeleton& skeleton, const char* slotName) {
        for (const engine::Slot& slot : skeleton.slots())
            if (slot.data->name == slotName) return slot.attachment ? slot.attachment->sprite->name : "";
        return "?";
    }
};

// Records the events an animator delivers as short texts: "start win",
// "event beat 7", "complete win", "end win".
struct EventLog {
    std::vector<std::string> lines;

    // The handler holds a pointer to this log, so the log must stay at the same address for as
    // long as the animator may deliver events.
    void Attach(SkeletonAnimator& animator) {
        animator.events().Add([this](const AnimationEvent& event) {
            // Indexed by the enum's numeric value, so the order here must match
            // AnimationEventType; a mismatch would mislabel lines or read past the array.
            static const char* const kinds[] = {"start", "complete", "end", "event"};
            std::string line = std::string(kinds[static_cast<int>(event.type)]) + " ";
            if (event.type == AnimationEventType::Event)
                line += event.data->name + " " + std::to_string(event.intValue) + " " + std::string(event.stringValue);
            else
                line += event.animation->name;
            lines.push_back(line);
        });
    }
    int Count(const std::string& line) const {
        int n = 0;
        for (const std::string& l : lines) n += l == line;
        return n;
    }
};

TEST_F(SkeletonTest, ReadsBonesSlotsSkinsAndAnimationDurationsFromTheFile) {
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
    ASSERT_NE(data->FindBone("hat"), nullptr);
    EXPECT_EQ(data->FindBone("hat")->parent, data->FindBone("body")->index);
    ASSERT_NE(data->FindSlot("hat"), nullptr);
    // Slots are numbered from 0 in file order: body is 0 and hat is 1, the number these tests pass
    // to GetAttachment and SetAttachment.
    EXPECT_EQ(data->FindSlot("hat")->index, 1);
    EXPECT_NE(data->FindSkin("hat_b"), nullptr);
    EXPECT_EQ(data->FindSkin("hat_c"), nullptr);
    EXPECT_EQ(data->defaultSkin(), data->FindSkin("default"));
    // An animation lasts until its last key, whatever kind of key it is.
    EXPECT_FLOAT_EQ(data->FindAnimation("win")->duration, 1.0f);
    EXPECT_FLOAT_EQ(data->FindAnimation("hop")->duration, 0.4f);
    EXPECT_FLOAT_EQ(data->FindAnimation("bare")->duration, 1.0f);
    // Frames are named under the rig's atlas.
    EXPECT_EQ(data->FindSkin("hat_a")->GetAttachment(1, "hat")->spriteName, "Sprites/Test/hat_a");
    // The same path gives the same data.
    EXPECT_EQ(engine::Resources::Load<engine::SkeletonData>("Skeletons/test"), data);
}

TEST_F(SkeletonTest, CombinedSkinsLetTheLaterPartWinItsSlotAndFallBackToTheDefaultSkin) {
    Skeleton skeleton(*data);
    EXPECT_EQ(SpriteIn(skeleton, "body"), "Sprites/Test/body");  // the default skin alone
    // The hat slot asks for an attachment that the default skin does not hold, so it stays bare
    // until a hat skin is set.
    EXPECT_EQ(SpriteIn(skeleton, "hat"), "");

    // Dressing as the game does: every named skin that exists, in order.
    auto combined = std::make_shared<Skin>("newSkin");
    for (const char* name : {"hat_a", "no_such_part", "hat_b"})
        if (auto part = data->FindSkin(name)) combined->AddSkin(*part);
    // Both hats use the same slot and attachment name, so hat_b overwrites hat_a's entry and one
    // remains, not two.
    EXPECT_EQ(combined->attachmentCount(), 1);
    skeleton.SetSkin(combined);
    skeleton.SetToSetupPose();
    EXPECT_EQ(SpriteIn(skeleton, "hat"), "Sprites/Test/hat_b");
    EXPECT_EQ(SpriteIn(skeleton, "body"), "Sprites/Test/body");

    // The data's skins are untouched by the combination.
    EXPECT_EQ(data->FindSkin("hat_a")->GetAttachment(1, "hat")->spriteName, "Sprites/Test/hat_a");

    // A name that is not found returns false and leaves the current attachments in place.
    EXPECT_FALSE(skeleton.SetSkin(std::string_view("hat_c")));
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "no skin named 'hat_c'"));
    EXPECT_EQ(SpriteIn(skeleton, "hat"), "Sprites/Test/hat_b");
}

TEST_F(SkeletonTest, WorldTransformsFollowTheParentChainAndSetupPoseRestoresIt) {
    Skeleton skeleton(*data);
    SkeletonAnimator animator(*data);
    animator.SetAnimation(0, "win", true);
    animator.Update(0.25f);
    animator.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    EXPECT_NEAR(skeleton.FindBone("body")->rotation, 45.0f, 1e-4f);  // linear half way to 90

    animator.Update(0.25f);
    animator.Apply(skeleton);
    skeleton.UpdateWorldTransform();
    // The body turned a quarter counter-clockwise: the hat, 40 above it, now sits 40 to its left.
    const engine::Bone* hat = skeleton.FindBone("hat");
    EXPECT_NEAR(hat->worldX, -40.0f, 1e-3f);
    // The offset (0, 40) turned by 90 degrees is (-40, 0); added to the body's position (0, 50) it
    // gives (-40, 50).
    EXPECT_NEAR(hat->worldY, 50.0f, 1e-3f);

    // Skin, attachment and colour are changed on top of the animated rotation. The reset undoes
    // all but the skin, so the hat comes back from hat_a.
    skeleton.SetSkin(data->FindSkin("hat_a"));
    skeleton.SetAttachment(1, "");
    skeleton.FindSlot("body")->color = engine::Color::red;
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    EXPECT_FLOAT_EQ(skeleton.FindBone("body")->rotation, 0.0f);
    // The pointer taken before the reset is read again, so bones must be reset in place. The
    // height below is the body's 50 plus the hat's 40.
    EXPECT_NEAR(hat->worldX, 0.0f, 1e-4f);
    EXPECT_NEAR(hat->worldY, 90.0f, 1e-4f);
    EXPECT_EQ(SpriteIn(skeleton, "hat"), "Sprites/Test/hat_a");
    EXPECT_EQ(skeleton.FindSlot("body")->color, engine::Color::white);
}

TEST_F(SkeletonTest, SteppedKeysHoldAndAttachmentKeysSwitchTheSlot) {
    Skeleton skeleton(*data);
    skeleton.SetSkin(data->FindSkin("hat_a"));
    SkeletonAnimator animator(*data);
    // The tracks drive different things, bone position on track 0 and slot attachment and colour
    // on track 1, so a single Apply shows both.
    animator.SetAnimation(0, "hop", false);
    animator.SetAnimation(1, "bare", false);
    animator.Update(0.3f);
    animator.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("body")->y, 50.0f);  // held until the next key
    EXPECT_EQ(SpriteIn(skeleton, "hat"), "Sprites/Test/hat_a");
    EXPECT_NEAR(skeleton.FindSlot("hat")->color.a, 0.7f, 1e-4f);

    animator.Update(0.3f);
    animator.Apply(skeleton);
    // Translate keys are offsets from the setup position: 50 + 20 = 70.
    EXPECT_FLOAT_EQ(skeleton.FindBone("body")->y, 70.0f);
    EXPECT_EQ(SpriteIn(skeleton, "hat"), "");

    // A non-looping animation holds its last pose.
    animator.Update(5.0f);
    animator.Apply(skeleton);
    EXPECT_FLOAT_EQ(skeleton.FindBone("body")->y, 70.0f);
    EXPECT_NEAR(skeleton.FindSlot("hat")->color.a, 0.0f, 1e-4f);
}

TEST_F(SkeletonTest, AnUnknownAnimationLogsAnErrorAndLeavesTheTrack) {
    SkeletonAnimator animator(*data);
    animator.SetAnimation(0, "win", true);
    // A failed call returns null, logs one error and keeps win on the track, hence the count of
    // two below.
    EXPECT_EQ(animator.SetAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(animator.AddAnimation(0, "dance", true, 0.0f), nullptr);
    EXPECT_EQ(world.logs().CountContaining("no animation named 'dance'"), 2);
    ASSERT_NE(animator.GetCurrent(0), nullptr);
    EXPECT_EQ(animator.GetCurrent(0)->animation->name, "win");
    EXPECT_EQ(animator.GetCurrent(1), nullptr);
}

// Complete fires at every pass of a looping animation and each keyed event
// once per pass, however the frames fall about the wrap.
TEST_F(SkeletonTest, LoopingDeliversCompleteAndKeyedEventsOncePerPass) {
    struct Case {
        float step;
        int steps;
        int completes;
        int beats;
    };
    // Total time is step times steps. Passes end at 1, 2 and 3 s and beats fall at 0.5, 1.5 and
    // 2.5 s: 9 steps of 0.35 make 3.15 s and cross three of each, while 2.2 s crosses two of each.
    const Case cases[] = {
        {0.1f, 30, 3, 3},   // frames that land on the key and on the wrap
        {0.3f, 10, 3, 3},   // 0.9 -> 1.2 and 1.8 -> 2.1 span the wrap; 1.5 lands on the key
        {0.35f, 9, 3, 3},   // 3.15 s: the third pass ended at 3.0
        {2.2f, 1, 2, 2},    // one update over two wraps
        {0.0f, 5, 0, 0},    // no time, no pass
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step));
        SkeletonAnimator animator(*data);
        EventLog log;
        log.Attach(animator);
        animator.SetAnimation(0, "win", true);
        for (int i = 0; i < c.steps; ++i) animator.Update(c.step);
        EXPECT_EQ(log.Count("start win"), 1);
        EXPECT_EQ(log.Count("complete win"), c.completes);
        // The 7 is the key's own value, which overrides the event's default 1; the key gives no
        // string, so the default tick is used.
        EXPECT_EQ(log.Count("event beat 7 tick"), c.beats);
        // Wrapping round is not an end: that comes when the entry is replaced or cleared.
        EXPECT_EQ(log.Count("end win"), 0);
    }
}

TEST_F(SkeletonTest, QueuedAnimationsTakeOverAtTheEndAndReplacingEndsWhatPlayed) {
    SkeletonAnimator animator(*data);
    EventLog log;
    log.Attach(animator);
    animator.SetAnimation(0, "hop", false);
    // The delay counts from hop's end, so win is due at 0.4 + 0.2 = 0.6 s; at 0.5 s hop has
    // completed but still holds the track.
    animator.AddAnimation(0, "win", true, 0.2f);
    animator.Update(0.5f);
    EXPECT_EQ(animator.GetCurrent(0)->animation->name, "hop");
    animator.Update(0.2f);  // hop's 0.4 s plus the 0.2 s delay are up, 0.1 s over
    ASSERT_EQ(animator.GetCurrent(0)->animation->name, "win");
    EXPECT_NEAR(animator.GetCurrent(0)->trackTime, 0.1, 1e-5);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start hop", "complete hop", "end hop", "start win"}));

    log.lines.clear();
    // Hop is set and cleared before any time passes. It still gets a matching start and end, but
    // no complete.
    animator.SetAnimation(0, "hop", false);
    animator.ClearTrack(0);
    animator.Update(0.1f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"end win", "start hop", "end hop"}));
    EXPECT_EQ(animator.GetCurrent(0), nullptr);

    // A delayed first entry waits on the empty track.
    animator.AddAnimation(0, "win", false, 0.5f);
    animator.Update(0.4f);
    // The waiting entry is already the current one, so started is what tells waiting from playing.
    EXPECT_FALSE(animator.GetCurrent(0)->started);
    animator.Update(0.2f);
    EXPECT_TRUE(animator.GetCurrent(0)->started);
    EXPECT_NEAR(animator.GetCurrent(0)->trackTime, 0.1, 1e-5);
}

TEST_F(SkeletonTest, AHandlerMayChangeTheTrackWhileEventsAreDelivered) {
    SkeletonAnimator animator(*data);
    EventLog log;
    log.Attach(animator);
    // Replaces the track from inside a delivery. The end and start this causes must be logged
    // after the complete line that set them off.
    animator.events().Add([&animator](const AnimationEvent& event) {
        if (event.type == AnimationEventType::Complete) animator.SetAnimation(0, "hop", true);
    });
    animator.SetAnimation(0, "win", false);
    // One update crosses both the beat and the end of win. The 0.2 s left over is shorter than
    // hop's 0.4 s, so hop cannot complete here and set off the handler again.
    animator.Update(1.2f);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"start win", "event beat 7 tick", "complete win", "end win",
                                                    "start hop"}));
    EXPECT_EQ(animator.GetCurrent(0)->animation->name, "hop");
}

TEST_F(SkeletonTest, TheAnimatorTimeScaleSpeedsEveryTrack) {
    SkeletonAnimator animator(*data);
    animator.timeScale = 2.0f;
    animator.SetAnimation(0, "win", true);
    animator.Update(0.2f);
    EXPECT_NEAR(animator.GetCurrent(0)->trackTime, 0.4, 1e-6);
}

// Each fault of a file names the file and the item, and nothing is loaded.
TEST_F(SkeletonTest, AFaultyFileLoadsNothingAndNamesTheFileAndTheItem) {
    // One edit to the good rig: from is the text to find, to is its replacement, and expected is
    // the error text after the file prefix.
    struct Case {
        std::string from;
        std::string to;
        std::string expected;
    };
    // The first match of from must be the intended place. Keys are numbered from 0 in the
    // messages: moving the 0.5 s key to 1.5 s leaves key 2, at 1 s, out of order. The huge int is
    // the largest unsigned 64-bit value, a whole number too big for a signed one.
    const Case cases[] = {
        {R"("name": "hat", "parent": "body")", R"("name": "hat", "parent": "bdy")",
         "bone 'hat': unknown parent bone 'bdy'"},
        {R"("name": "hat", "bone": "hat")", R"("name": "hat", "bone": "cap")", "slot 'hat': unknown bone 'cap'"},
        {R"({ "time": 0.5, "angle": 90 })", R"({ "time": 1.5, "angle": 90 })",
         "animation 'win', bone 'body', rotate: keys out of order (key 2 at 1 s comes after one at 1.5 s)"},
        {R"("name": "beat", "int": 1,)", R"("name": "beat", "int": 18446744073709551615,)",
         "event 'beat': field 'int' should be an integer"},
        {R"("width": 30, "height": 10)", R"("width": "wide", "height": 10)",
         "skin 'hat_b', slot 'hat', attachment 'hat': field 'width' should be a number"},
        {R"("curve": "stepped")", R"("curve": "wobbly")", "animation 'hop', bone 'body', translate: unknown curve 'wobbly'"},
        {R"("name": "beat", "int": 7)", R"("name": "boop", "int": 7)", "animation 'win', events: unknown event 'boop'"},
        {R"("hat": { "attachment")", R"("cap": { "attachment")", "animation 'bare', slot 'cap': not a slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::string json(skeleton_test::kRig);
        const size_t at = json.find(c.from);
        // Without this check, a change to the rig text could leave a case loading the unbroken
        // file.
        ASSERT_NE(at, std::string::npos);
        json.replace(at, c.from.size(), c.to);
        world.logs().Clear();
        // The same path is rewritten for each case, so a failed load must not be remembered;
        // otherwise the next case would not log its own error.
        EXPECT_EQ(LoadRig(json, "Skeletons/bad"), nullptr);
        EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Skeleton 'Skeletons/bad': " + c.expected));
    }

    missing = {"Sprites/Test/hat_b"};
    world.logs().Clear();
    // A path of its own is needed, because Skeletons/test is already loaded and would be returned
    // as it is.
    EXPECT_EQ(LoadRig(skeleton_test::kRig, "Skeletons/unpainted"), nullptr);
    EXPECT_TRUE(world.logs().Contains(
        engine::LogLevel::Error,
        "Skeleton 'Skeletons/unpainted': skin 'hat_b', slot 'hat', attachment 'hat': missing sprite 'Sprites/Test/hat_b'"));

    world.logs().Clear();
    EXPECT_EQ(LoadRig("{ \"bones\": [", "Skeletons/broken"), nullptr);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Skeleton 'Skeletons/broken': the file is not valid JSON"));
}

} // namespace
