/*
 * Checks a result type that carries either a value or an error, using a value type of int and an
 * error type of string for most cases. The tests build outcomes through the factories or by
 * running a callable, then pass them through combining, chaining, binding and error mapping.
 * Counters captured by the lambdas show which side ran and how often. Expected texts pin down the
 * printed form, including null payloads.
 */
#include "framework/kernel/utils/Result.h"

#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using IntResult = Kivo::Result<int, std::string>;

TEST(ResultTest, FactoriesHoldOneOutcomeAndTheOtherDefault) {
    const IntResult ok = IntResult::Success(5);
    EXPECT_TRUE(ok.IsSuccess());
    EXPECT_FALSE(ok.IsFailure());
    // The side that was not set still reads as a default-constructed object, so Error() is an
    // empty string here and Value() is 0 on the failure below.
    EXPECT_EQ(ok.Value(), 5);
    EXPECT_EQ(ok.Error(), "");

    const IntResult bad = IntResult::Failure("x");
    EXPECT_TRUE(bad.IsFailure());
    EXPECT_EQ(bad.Value(), 0);
    EXPECT_EQ(bad.Error(), "x");

    // A text failure for a result whose error type is not text.
    const Kivo::Result<int, std::string> text = Kivo::Result<int, int>::Failure("boom");
    EXPECT_TRUE(text.IsFailure());
    EXPECT_EQ(text.Error(), "boom");
}

TEST(ResultTest, TryTurnsAnyExceptionIntoTheGivenError) {
    const IntResult ok = IntResult::Try([] { return 7; }, "failed");
    EXPECT_TRUE(ok.IsSuccess());
    EXPECT_EQ(ok.Value(), 7);

    const IntResult thrown = IntResult::Try([]() -> int { throw std::runtime_error("inner"); }, "failed");
    EXPECT_TRUE(thrown.IsFailure());
    EXPECT_EQ(thrown.Error(), "failed");

    // An int is not derived from std::exception, so this case passes only if Try catches every
    // type, not just standard exceptions.
    const IntResult odd = IntResult::Try([]() -> int { throw 3; }, "odd");
    EXPECT_EQ(odd.Error(), "odd");
}

TEST(ResultTest, CombineVisitsEverythingAndTheEarliestFailureWins) {
    int visited = 0;
    const std::vector<IntResult> mixed = {IntResult::Success(1), IntResult::Failure("a"), IntResult::Success(2),
                                          IntResult::Failure("b")};
    // The view is lazy, so the counter goes up whenever an element is read through it. Returning a
    // reference avoids copying each result on the way.
    auto counted = mixed | std::views::transform([&](const IntResult& r) -> const IntResult& {
                       ++visited;
                       return r;
                   });
    const IntResult combined = IntResult::Combine(counted);
    EXPECT_TRUE(combined.IsFailure());
    EXPECT_EQ(combined.Error(), "a");
    // Four reads mean that Combine does not stop at "a", the second element, and also that it
    // walks the range just once; a second pass would give 8.
    EXPECT_EQ(visited, 4);

    const IntResult allGood = IntResult::Combine({IntResult::Success(1), IntResult::Success(2)});
    EXPECT_TRUE(allGood.IsSuccess());
    // When all inputs succeed, the last value is the one kept, here 2 rather than 1.
    EXPECT_EQ(allGood.Value(), 2);

    // An empty range holds no failure, so it counts as success with the default value 0.
    const IntResult empty = IntResult::Combine(std::vector<IntResult>{});
    EXPECT_TRUE(empty.IsSuccess());
    EXPECT_EQ(empty.Value(), 0);
}

TEST(ResultTest, ChainingCallsExactlyOneSide) {
    struct Case {
        IntResult result;
        int successCalls;
        int failureCalls;
    };
    const Case cases[] = {{IntResult::Success(1), 1, 0}, {IntResult::Failure("e"), 0, 1}};
    for (const Case& c : cases) {
        int s = 0;
        int f = 0;
        const IntResult& same = c.result.OnSuccess([&](int) { ++s; }).OnFailure([&](const std::string&) { ++f; });
        // Comparing addresses proves that chaining on a named object returns that same object, not
        // a copy.
        EXPECT_EQ(&same, &c.result);
        EXPECT_EQ(s, c.successCalls);
        EXPECT_EQ(f, c.failureCalls);

        int ms = 0;
        int mf = 0;
        c.result.Match([&](int) { ++ms; }, [&](const std::string&) { ++mf; });
        EXPECT_EQ(ms, c.successCalls);
        EXPECT_EQ(mf, c.failureCalls);
    }

    // On a temporary the chain hands back a value, not a dangling reference.
    int seen = 0;
    // The temporary dies at the end of this statement, so kept must own its value for the read two
    // lines below to be valid.
    const IntResult kept = IntResult::Success(9).OnSuccess([&](int v) { seen = v; });
    EXPECT_EQ(seen, 9);
    EXPECT_EQ(kept.Value(), 9);
}

TEST(ResultTest, BindAndMapErrorChangeOneTypeAndSkipTheOtherSide) {
    int bindCalls = 0;
    const auto toText = [&](int v) {
        ++bindCalls;
        return Kivo::Result<std::string, std::string>::Success(std::to_string(v * 2));
    };
    const auto bound = IntResult::Success(21).Bind(toText);
    // The const comes from declaring bound as const auto. Bind replaces the value type and leaves
    // the error type alone.
    static_assert(std::is_same_v<decltype(bound), const Kivo::Result<std::string, std::string>>);
    EXPECT_EQ(bound.Value(), "42");

    const auto failedBind = IntResult::Failure("e").Bind(toText);
    EXPECT_TRUE(failedBind.IsFailure());
    EXPECT_EQ(failedBind.Error(), "e");
    // Still one call after two binds: the failed result passed its error on without running
    // toText.
    EXPECT_EQ(bindCalls, 1);

    int mapCalls = 0;
    const auto toLength = [&](const std::string& e) {
        ++mapCalls;
        return static_cast<int>(e.size());
    };
    const auto mapped = IntResult::Failure("four").MapError(toLength);
    static_assert(std::is_same_v<decltype(mapped), const Kivo::Result<int, int>>);
    // The mapper returns the length of "four", so the error changes from text to the int 4.
    EXPECT_EQ(mapped.Error(), 4);
    const auto untouched = IntResult::Success(3).MapError(toLength);
    EXPECT_TRUE(untouched.IsSuccess());
    EXPECT_EQ(untouched.Value(), 3);
    EXPECT_EQ(mapCalls, 1);
}

TEST(ResultTest, CombineWithPairsValuesOrPicksTheFirstError) {
    using TextResult = Kivo::Result<std::string, std::string>;
    const auto both = IntResult::Success(1).CombineWith(TextResult::Success("b"));
    ASSERT_TRUE(both.IsSuccess());
    EXPECT_EQ(both.Value().first, 1);
    EXPECT_EQ(both.Value().second, "b");
    EXPECT_EQ(both.ToString(), "Success: (1, b)");

    // With failures on both sides, the error of the object the method is called on wins over the
    // argument's.
    EXPECT_EQ(IntResult::Failure("mine").CombineWith(TextResult::Failure("theirs")).Error(), "mine");
    EXPECT_EQ(IntResult::Success(1).CombineWith(TextResult::Failure("theirs")).Error(), "theirs");
    EXPECT_EQ(IntResult::Failure("mine").CombineWith(TextResult::Success("b")).Error(), "mine");
}

TEST(ResultTest, TextFormShowsTheOutcomeAndItsPayload) {
    EXPECT_EQ(IntResult::Success(5).ToString(), "Success: 5");
    EXPECT_EQ(IntResult::Failure("x").ToString(), "Failure: x");
    // The float prints in its short form, not widened to digits such as 0.100000001.
    EXPECT_EQ((Kivo::Result<float, int>::Success(0.1f).ToString()), "Success: 0.1");
    EXPECT_EQ((Kivo::Result<bool, int>::Success(true).ToString()), "Success: True");
    // A missing value prints as nothing.
    EXPECT_EQ((Kivo::Result<std::shared_ptr<int>, int>::Success(nullptr).ToString()), "Success: ");
    // A null C string must be tested before printing, because building a std::string from it is
    // undefined behaviour.
    EXPECT_EQ((Kivo::Result<int, const char*>::Failure(nullptr).ToString()), "Failure: ");
}

} // namespace
