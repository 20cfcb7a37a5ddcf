/*
 * Runs skeleton components for the world and for the UI through frames of a test world and checks
 * their timing, geometry, copying and error reports. Spawn sets a component up on an inactive
 * object and then wakes it, which is when it loads its data and builds its skeleton and animator.
 * Each frame then advances the animator, and the mesh is rebuilt when the pose or skin has
 * changed. The tests watch this through track times, mesh versions and the vertices handed to
 * drawing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scenes/Instantiate.h"
#include "engine/skeleton/UISkeleton.h"
#include "engine/skeleton/WorldSkeleton.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/skeleton/SkeletonFixture.h"

namespace {

using engine::GameObject;
using engine::UISkeleton;
using engine::Vector2;
using engine::Vector3;
using engine::WorldSkeleton;

class SkeletonComponentTest : public skeleton_test::SkeletonWorld {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its rig.
    void SetUp() override { ASSERT_NE(LoadRig(), nullptr); }

    // Configures the component while its object is inactive, as a template
    // does, then wakes it.
    template <class T>
    T* Spawn(GameObject* go, const char* skin, const char* animation, bool loop = true) {
        go->SetActive(false);
        T* component = go->AddComponent<T>();
        component->SetSkeletonDataPath("Skeletons/test");
        component->SetInitialSkinName(skin);
        component->SetStartingAnimation(animation);
        component->SetStartingLoop(loop);
        // The path and names must be set by now: waking reads them, and the test for missing data
        // finds its error directly after this call.
        go->SetActive(true);
        return component;
    }

    WorldSkeleton* SpawnWorld(const char* skin = "hat_a", const char* animation = "win") {
        return Spawn<WorldSkeleton>(GameObject::Create("cat"), skin, animation);
    }

    // Needs an animation on track 0; GetCurrent returns null for an empty track.
    static double TrackTime(WorldSkeleton* skeleton) { return skeleton->animator()->GetCurrent(0)->trackTime; }

    // Gives an empty name for a bare hat slot, but the slot itself must exist in the rig.
    static std::string HatSprite(engine::Skeleton* skeleton) {
        const engine::Slot* hat = skeleton->FindSlot("hat");
        return hat->attachment ? hat->attachment->sprite->name : "";
    }
};

TEST_F(SkeletonComponentTest, ComponentTimeScaleAndTheGlobalTimeScaleDriveTheAnimation) {
    WorldSkeleton* normal = SpawnWorld();
    WorldSkeleton* fast = SpawnWorld();
    fast->SetTimeScale(2.0f);
    WorldSkeleton* unscaled = SpawnWorld();
    unscaled->SetUnscaledTime(true);

    // Six frames of 1/60 s make 0.1 s, and the component's own scale of 2 makes 0.2 s of it.
    world.Step(6);
    EXPECT_NEAR(TrackTime(normal), 0.1, 1e-4);
    EXPECT_NEAR(TrackTime(fast), 0.2, 1e-4);

    world.SetTimeScale(0.0f);
    const int version = normal->meshVersion();
    world.Step(6);
    EXPECT_NEAR(TrackTime(normal), 0.1, 1e-4);
    EXPECT_NEAR(TrackTime(fast), 0.2, 1e-4);
    EXPECT_EQ(normal->meshVersion(), version);  // frozen: nothing rebuilt
    // The unscaled component kept going through both runs: 12 frames of 1/60 s are 0.2 s.
    EXPECT_NEAR(TrackTime(unscaled), 0.2, 1e-4);
}

TEST_F(SkeletonComponentTest, AWorldSkeletonDrawsItsSlotsInOrderAtItsTransform) {
    WorldSkeleton* cat = SpawnWorld("hat_a", "");
    cat->transform()->SetPosition(Vector3(1, 2, 0));
    engine::DrawBatchList batches;
    // No frame runs between the move and this call, so the vertices have to follow the transform
    // as it is now.
    cat->AppendBatches(batches);
    ASSERT_EQ(batches.size(), 1u);  // both attachments are on one page
    EXPECT_EQ(batches[0].texture, page);
    // Two quads of four vertices, each running bottom left, bottom right, top right, top left. The
    // body has indices 0 to 3 and the hat 4 to 7.
    ASSERT_EQ(batches[0].vertices.size(), 8u);
    // The body (40 x 60 at 50 up) first, then the hat (20 x 20 at 90 up); 100 units to the world unit.
    const Vector3 bodyBottomLeft = batches[0].vertices[0].position;
    // The body is centred on x = 1, so its left edge is 1 - 20/100 = 0.8; its lower edge is 2 +
    // (50 - 30)/100 = 2.2.
    EXPECT_NEAR(bodyBottomLeft.x, 0.8f, 1e-5f);
    EXPECT_NEAR(bodyBottomLeft.y, 2.2f, 1e-5f);
    const Vector3 hatTopRight = batches[0].vertices[6].position;
    // The hat's right edge is 1 + 10/100 = 1.1 and its top 2 + (90 + 10)/100 = 3.0.
    EXPECT_NEAR(hatTopRight.x, 1.1f, 1e-5f);
    EXPECT_NEAR(hatTopRight.y, 3.0f, 1e-5f);

    const engine::Bounds box = cat->bounds();
    // The bounds join both attachments: the left edge comes from the wider body, the top from the
    // hat.
    EXPECT_NEAR(box.min().x, 0.8f, 1e-5f);
    EXPECT_NEAR(box.max().y, 3.0f, 1e-5f);

    // A mirrored attachment still runs counter-clockwise, its picture flipped
    // through the texture coordinates.
    cat->skeleton()->SetSkin(std::string_view("hat_b"));
    // The new skin reaches the mesh at the next frame.
    world.Step();
    // AppendBatches adds to the list, so the earlier vertices must go first.
    batches.Clear();
    cat->AppendBatches(batches);
    ASSERT_EQ(batches[0].vertices.size(), 8u);
    const auto& hat = batches[0].vertices;
    const Vector3 along = hat[5].position - hat[4].position;
    const Vector3 across = hat[7].position - hat[4].position;
    // The cross product of the edges from the first corner to the second and to the fourth is
    // positive when the quad runs counter-clockwise.
    EXPECT_GT(along.x * across.y - along.y * across.x, 0.0f);
    // Positions go left to right while the texture's u goes right to left, which is what mirrors
    // the picture.
    EXPECT_LT(hat[4].position.x, hat[5].position.x);
    EXPECT_GT(hat[4].uv.x, hat[5].uv.x);
}

TEST_F(SkeletonComponentTest, AUISkeletonFitsItsRectAndRebuildsOnlyWhenThePoseChanges) {
    GameObject* canvas = engine::ui::Canvas("Screen");
    GameObject* holder = GameObject::CreateUI("character", canvas->transform());
    engine::ui::Place(engine::ui::RectOf(holder), Vector2(0, 0), Vector2(200, 300));
    UISkeleton* character = Spawn<UISkeleton>(holder, "hat_a", "hop", false);
    EXPECT_FALSE(character->raycastTarget());

    world.Step();
    const engine::UIMesh& mesh = character->mesh();
    ASSERT_EQ(mesh.vertexCount(), 8);
    EXPECT_EQ(character->mainTexture(), page);
    // The rig's setup box (40 x 80) scaled to the rect's height: 150 x 300, centred.
    const engine::Bounds box = mesh.bounds();
    // The rect would allow a scale of 200/40 = 5 across but only 300/80 = 3.75 in height. The
    // smaller one wins: 40 x 3.75 = 150, so the sides lie at -75 and 75.
    EXPECT_NEAR(box.min().x, -75.0f, 1e-3f);
    EXPECT_NEAR(box.max().x, 75.0f, 1e-3f);
    EXPECT_NEAR(box.min().y, -150.0f, 1e-3f);
    EXPECT_NEAR(box.max().y, 150.0f, 1e-3f);

    // "hop" holds its first key until 0.4 s, then jumps and holds again.
    const int first = character->meshVersion();
    // With the first step this makes 13 frames, about 0.22 s, still inside the first hold.
    world.Step(12);
    EXPECT_EQ(character->meshVersion(), first);
    // Frame 31 is at about 0.52 s, past the jump at 0.4 s. The pose changed once, so the version
    // rises by one although 18 frames ran.
    world.Step(18);
    EXPECT_EQ(character->meshVersion(), first + 1);
    // Ten more frames reach about 0.68 s in the second hold, where nothing moves.
    world.Step(10);
    EXPECT_EQ(character->meshVersion(), first + 1);

    // A skin change shows at the next frame, even with time stopped.
    world.SetTimeScale(0.0f);
    character->skeleton()->SetSkin(std::string_view("hat_b"));
    world.Step();
    EXPECT_EQ(character->meshVersion(), first + 2);
}

TEST_F(SkeletonComponentTest, ACloneHasItsOwnSkeletonAndAnimatorOverTheSharedData) {
    WorldSkeleton* original = SpawnWorld("hat_a", "win");
    world.Step(3);
    // Copying the component copies its object and returns the matching component of the copy.
    WorldSkeleton* clone = engine::Instantiate(original);
    ASSERT_NE(clone->skeleton(), original->skeleton());
    // Compares addresses: the rig data is one shared object, while the skeleton posed from it is
    // separate for each copy.
    EXPECT_EQ(&clone->skeleton()->data(), &original->skeleton()->data());
    EXPECT_EQ(HatSprite(clone->skeleton()), "Sprites/Test/hat_a");

    // Only the clone is changed from here on, so any change seen on the original would mean shared
    // state.
    clone->skeleton()->SetSkin(std::string_view("hat_b"));
    clone->animator()->SetAnimation(0, "hop", true);
    world.Step();
    EXPECT_EQ(HatSprite(clone->skeleton()), "Sprites/Test/hat_b");
    EXPECT_EQ(HatSprite(original->skeleton()), "Sprites/Test/hat_a");
    EXPECT_EQ(original->animator()->GetCurrent(0)->animation->name, "win");
    EXPECT_EQ(clone->animator()->GetCurrent(0)->animation->name, "hop");
}

TEST_F(SkeletonComponentTest, MissingDataOrNamesAreReportedAndDrawNothing) {
    GameObject* go = GameObject::Create("ghost");
    go->SetActive(false);
    WorldSkeleton* ghost = go->AddComponent<WorldSkeleton>();
    ghost->SetSkeletonDataPath("Skeletons/none");
    go->SetActive(true);
    // Checked before any frame has run: the load is tried during waking, and its failure leaves
    // the component without a skeleton.
    EXPECT_EQ(ghost->skeleton(), nullptr);
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "Skeletons/none"));
    world.Step(3);
    EXPECT_EQ(world.logs().CountContaining("Skeletons/none"), 1);  // tried once, not every frame
    engine::DrawBatchList batches;
    ghost->AppendBatches(batches);
    EXPECT_TRUE(batches.empty());

    world.logs().Clear();
    WorldSkeleton* odd = SpawnWorld("hat_z", "dance");
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "no skin named 'hat_z'"));
    EXPECT_TRUE(world.logs().Contains(engine::LogLevel::Error, "no animation named 'dance'"));
    // An unknown skin or animation is reported but doesn't stop the component: the skeleton is
    // still built, and track 0 simply stays empty.
    ASSERT_NE(odd->skeleton(), nullptr);
    EXPECT_EQ(odd->animator()->GetCurrent(0), nullptr);
}

} // namespace
