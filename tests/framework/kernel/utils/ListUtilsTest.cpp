/*
 * Tests the list helpers on plain values and on engine objects. Several of them change the
 * caller's list in place: the add functions return a reference to it, CompareLists leaves its
 * unmatched items behind, and RefreshList removes entries. Map and GetClosest instead return a
 * result. The object tests create a World first, then build game objects and destroy some of them,
 * which separates an empty Ref from one whose target is gone.
 */
#include "framework/kernel/utils/ListUtils.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/World.h"

namespace utilstest {

// A component without behaviour of its own; it gives GetClosest something with a position to
// measure.
class Marker : public engine::Behaviour {
    ENGINE_OBJECT(Marker, engine::Behaviour, "UtilsTest", 0)
};

} // namespace utilstest

namespace {

using Kivo::ListUtils;
using engine::Vector3;

TEST(ListUtilsTest, AddFirstAndLastReturnTheSameList) {
    std::vector<Vector3> path = {Vector3(1, 0, 0)};
    // The result refers to path itself, so comparing addresses proves that no copy was returned.
    // Growth may move the elements, but the vector object stays where it is.
    std::vector<Vector3>& first = ListUtils::AddFirstList(path, Vector3(0, 0, 0));
    std::vector<Vector3>& last = ListUtils::AddLastList(path, Vector3(2, 0, 0));
    EXPECT_EQ(&first, &path);
    EXPECT_EQ(&last, &path);
    ASSERT_EQ(path.size(), 3u);
    EXPECT_EQ(path[0].x, 0.0f);
    EXPECT_EQ(path[1].x, 1.0f);
    EXPECT_EQ(path[2].x, 2.0f);
}

TEST(ListUtilsTest, MapKeepsOrder) {
    const std::vector<int> numbers = {3, 1, 2};
    // The element type of the result follows the callable, here int to string: 3 becomes "30".
    const auto texts = ListUtils::Map(numbers, [](int n) { return std::to_string(n * 10); });
    EXPECT_EQ(texts, (std::vector<std::string>{"30", "10", "20"}));
    const ListUtils::MapFunc<int, int> square = [](const int& n) { return n * n; };
    EXPECT_EQ(ListUtils::Map(numbers, square), (std::vector<int>{9, 1, 4}));
    EXPECT_TRUE(ListUtils::Map(std::vector<int>{}, square).empty());
}

TEST(ListUtilsTest, CompareListsTable) {
    struct Case {
        std::vector<int> list1;
        std::vector<int> list2;
        bool equal;
        std::vector<int> left1;
        std::vector<int> left2;
    };
    // Order is irrelevant but repeats count. The leftovers match a walk from the end of list1 that
    // removes each matched pair and stops at the first miss: for {1, 2} and {2, 3}, 2 is paired
    // off, 1 has no partner, and {1} and {3} remain. For {1, 2} and {1, 3} the first item tried,
    // 2, already misses, so the shared 1 stays in both. Lists of different length are left
    // untouched.
    const Case cases[] = {
        {{1, 2, 2}, {2, 1, 2}, true, {}, {}},
        {{1, 2}, {2, 3}, false, {1}, {3}},
        {{1, 2}, {1, 3}, false, {1, 2}, {1, 3}},
        {{1, 2, 2}, {1, 1, 2}, false, {1, 2}, {1, 1}},
        {{1}, {1, 1}, false, {1}, {1, 1}},
        {{}, {}, true, {}, {}},
    };
    for (const Case& c : cases) {
        // Copies are needed because the comparison edits both arguments and the table is const.
        std::vector<int> a = c.list1;
        std::vector<int> b = c.list2;
        EXPECT_EQ(ListUtils::CompareLists(a, b), c.equal);
        EXPECT_EQ(a, c.left1);
        EXPECT_EQ(b, c.left2);
    }
}

TEST(ListUtilsTest, GetClosestPicksTheNearestLiveComponent) {
    engine::testing::World world;
    const auto make = [](const char* name, Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<utilstest::Marker>();
    };
    utilstest::Marker* far = make("Far", Vector3(10, 0, 0));
    utilstest::Marker* nearA = make("NearA", Vector3(0, 2, 0));
    utilstest::Marker* nearB = make("NearB", Vector3(0, -2, 0));
    utilstest::Marker* gone = make("Gone", Vector3(0, 0, 0.5f));

    const std::vector<utilstest::Marker*> pointers = {far, nearA, nearB};
    EXPECT_EQ(ListUtils::GetClosest(pointers, Vector3(0, 0, 0)), nearA);  // first of equal distances
    // Far is 1 unit away from this point, while NearA and NearB are about 9.2 away.
    EXPECT_EQ(ListUtils::GetClosest(pointers, Vector3(9, 0, 0)), far);
    EXPECT_EQ(ListUtils::GetClosest(std::vector<utilstest::Marker*>{}, Vector3(0, 0, 0)), nullptr);

    std::vector<engine::Ref<utilstest::Marker>> refs = {engine::Ref<utilstest::Marker>(far),
                                                        engine::Ref<utilstest::Marker>(gone),
                                                        engine::Ref<utilstest::Marker>()};
    // Gone, at 0.5 units, beats Far at 10, and the empty Ref is passed over.
    EXPECT_EQ(ListUtils::GetClosest(refs, Vector3(0, 0, 0)), gone);
    // Destroying the game object takes its Marker along. The Ref in the list then has no live
    // target, so the search falls back to Far.
    engine::Object::DestroyImmediate(gone->gameObject());
    EXPECT_EQ(ListUtils::GetClosest(refs, Vector3(0, 0, 0)), far);
}

TEST(ListUtilsTest, RefreshListDropsNullEntriesOnly) {
    engine::testing::World world;
    int a = 1;
    int b = 2;
    std::vector<int*> pointers = {&a, nullptr, &b, nullptr};
    ListUtils::RefreshList(pointers);
    EXPECT_EQ(pointers, (std::vector<int*>{&a, &b}));

    // An empty optional counts as null just like a null pointer.
    std::vector<std::optional<int>> optionals = {std::nullopt, 3, std::nullopt};
    ListUtils::RefreshList(optionals);
    EXPECT_EQ(optionals, (std::vector<std::optional<int>>{3}));

    engine::GameObject* kept = engine::GameObject::Create("Kept");
    engine::GameObject* destroyed = engine::GameObject::Create("Destroyed");
    std::vector<engine::Ref<engine::GameObject>> refs = {engine::Ref<engine::GameObject>(kept),
                                                         engine::Ref<engine::GameObject>(),
                                                         engine::Ref<engine::GameObject>(destroyed)};
    // Destroyed after its Ref was stored, so that the Ref is set but its target is dead.
    engine::Object::DestroyImmediate(destroyed);
    ListUtils::RefreshList(refs);
    ASSERT_EQ(refs.size(), 2u);  // a destroyed object's ref is not null and stays
    EXPECT_EQ(refs[0].Get(), kept);
    // Two notions of null differ here: comparison with nullptr is true for a dead target, whereas
    // IsNull is true only for a Ref that was never set. RefreshList follows the second.
    EXPECT_TRUE(refs[1] == nullptr);
    EXPECT_FALSE(refs[1].IsNull());
}

} // namespace
