/*
 * Exercises how values and callbacks travel through the engine: argument packs, events, delegates
 * and fields that drop out of copies. The fixture keeps a World open around its tests, for those
 * that create game objects, while the plain value test does without one. Two tests destroy their
 * target halfway and ask again, because a dead object has to read as absent. The event test
 * compares the complete call log, so a wrong order or an extra call fails it too.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/Args.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transient.h"
#include "engine/testing/World.h"

namespace {

class CallbacksTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(CallbacksTest, ArgsNormaliseAndReportAbsence) {
    engine::GameObject* go = engine::GameObject::Create("target");
    const engine::Args args = engine::Args::Of("text", 7, 1.5, go, std::string("s"), true, 3L);

    EXPECT_EQ(args.Get<std::string>(0), "text");
    EXPECT_EQ(args.Get<int>(1), 7);
    EXPECT_EQ(args.Get<double>(2), 1.5);
    ASSERT_TRUE(args.Get<engine::Ref<engine::Object>>(3));
    EXPECT_EQ(args.GetObject<engine::GameObject>(3), go);
    EXPECT_EQ(args.Get<std::string>(4), "s");
    EXPECT_EQ(args.Get<bool>(5), true);
    EXPECT_EQ(args.Get<int64_t>(6), 3) << "a 64-bit integer stays 64-bit";

    // A getter of the wrong type or index reports absence.
    EXPECT_FALSE(args.Get<int>(0));
    // Reading does not convert: 1.5 would fit a float exactly, but it was sent as a double, so the
    // float getter finds nothing.
    EXPECT_FALSE(args.Get<float>(2));
    EXPECT_FALSE(args.Get<int>(99));
    EXPECT_EQ(args.GetOr<int>(0, -1), -1);
    // The object is alive, but it is a GameObject, so asking for a Transform gives null.
    EXPECT_EQ(args.GetObject<engine::Transform>(3), nullptr);

    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(args.GetObject<engine::GameObject>(3), nullptr) << "a destroyed object argument counts as missing";
    EXPECT_EQ(engine::Args::Of(engine::ArgDouble(0.1)).Get<double>(0), 0.1);
}

TEST(ArgsTest, ValuesArriveAsSent) {
    const engine::Args args = engine::Args::Of(int64_t{5000000000}, uint32_t{4000000000u}, 1e300, 0.1,
                                               static_cast<short>(-7), 0.25f, UINT64_MAX, 'x');
    EXPECT_EQ(args.Get<int64_t>(0), 5000000000);
    // 4000000000 is above the int maximum of 2147483647, so the unsigned value is read back
    // through the 64-bit getter.
    EXPECT_EQ(args.Get<int64_t>(1), 4000000000);
    EXPECT_EQ(args.Get<double>(2), 1e300);
    EXPECT_EQ(args.Get<double>(3), 0.1);
    EXPECT_EQ(args.Get<int>(4), -7) << "integers int holds become int";
    EXPECT_EQ(args.Get<float>(5), 0.25f);
    EXPECT_EQ(args.Get<uint64_t>(6), UINT64_MAX);
    EXPECT_EQ(args.Get<int>(7), 'x');
}

TEST_F(CallbacksTest, EventWalksAFixedLength) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Declared before the handler is added, because the lambda captures it by reference and reads
    // it during Invoke, after the assignment from Add.
    engine::EventToken second;
    event.Add([&](int v) { calls.push_back("first " + std::to_string(v)); });
    second = event.Add([&](int) {
        calls.push_back("second");
        event.Remove(second);                                  // removing itself mid-walk is safe
        event.Add([&](int) { calls.push_back("added"); });     // takes part from the next walk
    });
    event.Add([&](int) { calls.push_back("third"); });
    event.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second", "third"}));
    calls.clear();
    event.Invoke(2);
    // The second walk shows both edits: "second" is gone, and "added" is there once, since the
    // handler that adds it ran once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "third", "added"}));
    EXPECT_FALSE(event.Remove(second));
}

class Counter : public engine::Behaviour {
    ENGINE_OBJECT(Counter, engine::Behaviour, "Test", 0)

public:
    int hits = 0;
    void Hit() { ++hits; }
    void Other() {}
};

TEST_F(CallbacksTest, DelegatesCompareByTargetAndMemberAndSkipDeadTargets) {
    auto* a = engine::GameObject::Create("a")->AddComponent<Counter>();
    auto* b = engine::GameObject::Create("b")->AddComponent<Counter>();
    using D = engine::Delegate<void()>;
    EXPECT_TRUE(D::Bind(a, &Counter::Hit) == D::Bind(a, &Counter::Hit));
    EXPECT_FALSE(D::Bind(a, &Counter::Hit) == D::Bind(b, &Counter::Hit));
    EXPECT_FALSE(D::Bind(a, &Counter::Hit) == D::Bind(a, &Counter::Other));
    // The two lambdas have different types, so this equality can come from the key alone.
    EXPECT_TRUE(D::Keyed("k", [] {}) == D::Keyed("k", [] {}));
    const D anonymous = D::From([] {});
    EXPECT_TRUE(anonymous == anonymous);
    EXPECT_FALSE(anonymous == D::From([] {}));

    D call = D::Bind(a, &Counter::Hit);
    call();
    EXPECT_EQ(a->hits, 1);
    engine::Object::DestroyImmediate(a->gameObject());
    // Destroying the game object takes its component along, so the delegate turns false. From here
    // on the test must not read a->hits.
    EXPECT_FALSE(call);
    call();  // skipped, no crash
}

struct Accumulator {
    std::string log;
    int total = 0;
    // Returns the length of the text, not the total, so the result and the side effect can be
    // checked apart.
    int Add(int amount, const std::string& why) {
        total += amount;
        return static_cast<int>(why.size());
    }
    int Total() const { return total; }
};

TEST_F(CallbacksTest, BoundMembersPassArgumentsAndResultsThroughCopies) {
    Accumulator sum;
    const auto add = engine::Delegate<int(int, const std::string&)>::Bind(&sum, &Accumulator::Add);
    const auto copy = add;
    EXPECT_EQ(add(2, "ab"), 2);
    EXPECT_EQ(copy(5, "abcd"), 4);
    const auto total = engine::Delegate<int()>::Bind(static_cast<const Accumulator*>(&sum), &Accumulator::Total);
    // The delegate and its copy point at the same sum: 2 + 5 = 7.
    EXPECT_EQ(total(), 7);
    EXPECT_TRUE(static_cast<bool>(total));
    EXPECT_FALSE(total.IsEmpty());
    EXPECT_TRUE(engine::Delegate<int()>().IsEmpty());
}

struct WithTransient {
    int kept = 0;
    engine::Transient<int> runtime;
};

TEST_F(CallbacksTest, TransientFieldsCopyAsDefault) {
    WithTransient original;
    original.kept = 4;
    original.runtime = 9;
    const WithTransient copy = original;
    EXPECT_EQ(copy.kept, 4);
    EXPECT_EQ(*copy.runtime, 0);
}

} // namespace
