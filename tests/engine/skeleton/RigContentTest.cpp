/*
 * Loads the character rig and the cat rig and checks that the names other code asks for exist and
 * fill the right slots. Small helpers reduce rig contents to lists and sets of names, which are
 * then compared with expected values written out in the tests. One test also plays an animation to
 * count its events over several loops, and another ties the two rigs together by deriving cat skin
 * names from character head skins. The last test runs in a plain world of its own, outside the
 * fixture.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonAnimator.h"
#include "engine/skeleton/SkeletonData.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace {

using engine::SkeletonData;

// The game's catalogues name these skins and animations; the rigs must hold
// every one of them, and each part skin may fill only its own slots.
class RigContentTest : public skeleton_test::SkeletonWorld {
protected:
    // Counts from 1, so Numbered("hat_", 4) gives "hat_1" to "hat_4"; a count of 0 gives an empty
    // list.
    static std::vector<std::string> Numbered(const std::string& prefix, int count) {
        std::vector<std::string> names;
        for (int i = 1; i <= count; ++i) names.push_back(prefix + std::to_string(i));
        return names;
    }

    // Attachments name their slot by index, which is looked up in the data's slot list. The set
    // drops repeats, so a slot with several attachments appears once and order plays no part. The
    // skin must come from the same data, or its indices would point at the wrong slots.
    static std::set<std::string> SlotsFilledBy(const SkeletonData& data, const engine::Skin& skin) {
        std::set<std::string> slots;
        skin.ForEachAttachment([&](int slot, const std::string&, const engine::RegionAttachment&) {
            slots.insert(data.slots()[static_cast<size_t>(slot)].name);
        });
        return slots;
    }

    // Works for bones and slots, whose items have a name field; skins are reached through pointers
    // and a name() call, so they don't fit.
    static std::vector<std::string> Names(const auto& items) {
        std::vector<std::string> names;
        for (const auto& item : items) names.push_back(item.name);
        return names;
    }
};

TEST_F(RigContentTest, TheCharacterRigHoldsEveryPartSkinAndAnimation) {
    const SkeletonData* rig = engine::Resources::Load<SkeletonData>("Skeletons/char");
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);

    // Compared as lists, so order counts as well as names. For the slots below it is the drawing
    // order: the wing lies behind the body and the hat comes on top.
    EXPECT_EQ(Names(rig->bones()), (std::vector<std::string>{"root", "hip", "body", "head", "hat", "arm_l", "arm_r",
                                                             "leg_l", "leg_r", "wing"}));
    EXPECT_EQ(Names(rig->slots()),
              (std::vector<std::string>{"wing", "leg_l", "leg_r", "body", "arm_l", "arm_r", "head", "hat"}));

    ASSERT_NE(rig->FindSkin("char/Cat_3"), nullptr);
    // A whole-character skin fills the six body parts and leaves "wing" and "hat" empty for the
    // separate part skins.
    EXPECT_EQ(SlotsFilledBy(*rig, *rig->FindSkin("char/Cat_3")),
              (std::set<std::string>{"body", "head", "arm_l", "arm_r", "leg_l", "leg_r"}));

    // A group of skins that share the same expected slots.
    struct PartSkins {
        std::vector<std::string> names;
        std::set<std::string> slots;
    };
    const PartSkins parts[] = {
        {Numbered("body_", 6), {"body"}},
        {{"head_cat_1", "head_cat_2", "head_cat_3", "head_dog_1", "head_dog_2", "head_fox_1", "head_fox_2"}, {"head"}},
        {Numbered("arm_", 6), {"arm_l", "arm_r"}},
        {Numbered("leg_", 6), {"leg_l", "leg_r"}},
        {Numbered("hat_", 4), {"hat"}},
        {Numbered("wing_", 4), {"wing"}},
    };
    for (const PartSkins& part : parts) {
        for (const std::string& name : part.names) {
            SCOPED_TRACE(name);
            const auto skin = rig->FindSkin(name);
            ASSERT_NE(skin, nullptr);
            // Equality rather than inclusion: an arm skin that fills only "arm_l" fails, and so
            // does one that also fills "body".
            EXPECT_EQ(SlotsFilledBy(*rig, *skin), part.slots);
        }
    }

    for (const char* name : {"idle_1", "idle_2", "transition_1", "transition_2", "win_1", "win_2", "win_3", "lose_1"}) {
        SCOPED_TRACE(name);
        const engine::SkeletonAnimation* animation = rig->FindAnimation(name);
        ASSERT_NE(animation, nullptr);
        EXPECT_GE(animation->duration, 0.8f);
        EXPECT_LE(animation->duration, 1.6f);
        // For "win_1" the right side is false, so it must have events; for the other names it is
        // true, so they must have none.
        EXPECT_EQ(animation->events.empty(), std::string(name) != "win_1");
    }
}

TEST_F(RigContentTest, TheCharacterBeatsOncePerPassOfItsFirstWin) {
    const SkeletonData* rig = engine::Resources::Load<SkeletonData>("Skeletons/char");
    ASSERT_NE(rig, nullptr);
    EXPECT_FLOAT_EQ(rig->FindAnimation("win_1")->duration, 1.0f);  // its last key
    engine::SkeletonAnimator animator(*rig);
    int beats = 0;
    int completes = 0;
    animator.events().Add([&](const engine::AnimationEvent& event) {
        // The type is tested first so that data is read only for an Event. Each comparison adds 1
        // when it holds and 0 otherwise.
        beats += event.type == engine::AnimationEventType::Event && event.data->name == "beat";
        completes += event.type == engine::AnimationEventType::Complete;
    });
    animator.SetAnimation(0, "win_1", true);
    // Ten updates of 0.3 s make three passes of the 1 s loop: the wraps fall between 0.9 and 1.2,
    // between 1.8 and 2.1, and at the last update. A beat lost or doubled at a wrap would change
    // the count.
    for (int frame = 0; frame < 10; ++frame) animator.Update(0.3f);  // frames straddle each wrap
    EXPECT_EQ(completes, 3);
    EXPECT_EQ(beats, 3);
}

TEST_F(RigContentTest, TheCatRigHasASkinForEveryCatHeadAndItsAnimation) {
    const SkeletonData* character = engine::Resources::Load<SkeletonData>("Skeletons/char");
    const SkeletonData* cat = engine::Resources::Load<SkeletonData>("Skeletons/uia");
    ASSERT_NE(character, nullptr);
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0);
    ASSERT_NE(cat->FindAnimation("uia"), nullptr);
    EXPECT_GT(cat->FindAnimation("uia")->duration, 0.0f);

    // The makeover turns a cat head "..._<suffix>" into the cat rig's skin "uia/<suffix>".
    int catHeads = 0;
    for (const auto& skin : character->skins()) {
        const std::string& name = skin->name();
        // Keeps "head_cat_1" and drops "head_dog_1"; "char/Cat_3" fails the prefix test.
        if (!name.starts_with("head_") || name.find("cat") == std::string::npos) continue;
        ++catHeads;
        // "head_cat_2" has its last underscore before the 2, which gives "uia/2". An underscore is
        // always found, since the name begins with "head_".
        const std::string uiaSkin = "uia/" + name.substr(name.rfind('_') + 1);
        SCOPED_TRACE(uiaSkin);
        ASSERT_NE(cat->FindSkin(uiaSkin), nullptr);
        // Equal counts mean that the skin leaves no slot of the cat rig empty.
        EXPECT_EQ(SlotsFilledBy(*cat, *cat->FindSkin(uiaSkin)).size(), cat->slots().size());
    }
    // Guards against a loop that matched nothing. Together with the next check it also rules out
    // cat skins that no head leads to.
    EXPECT_EQ(catHeads, 3);
    EXPECT_EQ(cat->skins().size(), 3u);
}

} // namespace

namespace {

// The shipped rigs against the shipped atlas: every region names a frame that exists.
TEST(ShippedRigs, LoadWithTheRealAtlasAndNoErrorLine) {
    engine::testing::World world;
    for (const char* path : {"Skeletons/char", "Skeletons/uia"}) {
        SCOPED_TRACE(path);
        const engine::SkeletonData* rig = engine::Resources::Load<engine::SkeletonData>(path);
        // Not fatal, so the second rig is still tried when the first is missing.
        EXPECT_NE(rig, nullptr);
    }
    EXPECT_TRUE(world.logs().Messages(engine::LogLevel::Error).empty())
        << world.logs().Messages(engine::LogLevel::Error).front();
}

} // namespace
