/*
 * Tests a doubly linked list of strings that keeps removed nodes in a cache and uses them again
 * for later insertions. The tests hold node pointers across removals and compare addresses, which
 * works because a released node stays alive in the cache until it is reused or the cache is
 * cleared. Further cases cover linking at each position, refused calls that must leave both lists
 * as they were, and an enumerator that stops working once its list changes.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/kernel/GameFrameworkLinkedList.h"

namespace {

using List = Kivo::GameFrameworkLinkedList<std::string>;
using Node = List::Node;

// Walks the list from front to back, so it proves order and forward links but says nothing about
// the backward ones.
std::vector<std::string> Values(const List& list) {
    std::vector<std::string> values;
    for (const std::string& v : list) values.push_back(v);
    return values;
}

TEST(GameFrameworkLinkedListTest, RemovedNodeIsReusedByTheNextInsertion) {
    List list;
    Node* a = list.AddLast("a");
    list.AddLast("b");
    EXPECT_TRUE(list.Remove(std::string("a")));
    EXPECT_EQ(list.CachedNodeCount(), 1);
    Node* c = list.AddLast("c");
    // The same address shows that the insertion took the cached node and did not allocate, which
    // is also why the cache count drops to 0.
    EXPECT_EQ(c, a);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.CachedNodeCount(), 0);
    EXPECT_EQ(Values(list), (std::vector<std::string>{"b", "c"}));
}

TEST(GameFrameworkLinkedListTest, ClearCachesEveryNodeAndRefillsFromTheCacheOldestFirst) {
    List list;
    Node* first = list.AddLast("1");
    Node* second = list.AddLast("2");
    Node* third = list.AddLast("3");
    // Moves all three nodes to the cache, so the pointers above stay valid and can be compared
    // below.
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.CachedNodeCount(), 3);
    EXPECT_EQ(list.First(), nullptr);
    // Released front to back, taken oldest first: the same nodes in the same order.
    EXPECT_EQ(list.AddLast("x"), first);
    EXPECT_EQ(list.AddLast("y"), second);
    EXPECT_EQ(list.AddLast("z"), third);
    EXPECT_EQ(list.CachedNodeCount(), 0);
}

TEST(GameFrameworkLinkedListTest, ReleasedNodesHoldTheEmptyValueAndNoNeighbours) {
    List list;
    Node* a = list.AddLast("a");
    list.AddLast("b");
    list.RemoveFirst();
    // The node now sits in the cache, so it can still be read. Its value is reset so that it does
    // not hold on to old text, and its links are cut so that it cannot lead back into the list.
    EXPECT_EQ(a->Value(), "");
    EXPECT_EQ(a->List(), nullptr);
    EXPECT_EQ(a->Next(), nullptr);
    EXPECT_EQ(a->Previous(), nullptr);
}

TEST(GameFrameworkLinkedListTest, RemoveByValueTakesTheFrontOneOfEqualValues) {
    List list;
    // Two equal values tell the search directions apart: Find starts at the front, FindLast at the
    // back.
    Node* front = list.AddLast("v");
    Node* back = list.AddLast("v");
    EXPECT_EQ(list.Find("v"), front);
    EXPECT_EQ(list.FindLast("v"), back);
    // The explicit string selects removal by value, which reports success as a bool, and false for
    // a value that is not there.
    EXPECT_TRUE(list.Remove(std::string("v")));
    EXPECT_EQ(list.First(), back);
    EXPECT_FALSE(list.Remove(std::string("missing")));
    EXPECT_FALSE(list.Contains("missing"));
    EXPECT_TRUE(list.Contains("v"));
}

TEST(GameFrameworkLinkedListTest, ClearCachedNodesLeavesTheListAlone) {
    List list;
    list.AddLast("a");
    list.AddLast("b");
    // Puts the node of "b" in the cache, so the next call has something to drop.
    list.RemoveLast();
    list.ClearCachedNodes();
    EXPECT_EQ(list.CachedNodeCount(), 0);
    EXPECT_EQ(Values(list), (std::vector<std::string>{"a"}));
}

TEST(GameFrameworkLinkedListTest, LinksInEveryPosition) {
    List list;
    // This node is the anchor for the later insertions. Each goes directly next to it, so "b-"
    // lands between "ab" and "b", and "b+" between "b" and "c".
    Node* b = list.AddFirst("b");
    list.AddFirst("a");
    list.AddLast("d");
    list.AddAfter(b, "c");
    list.AddBefore(b, "ab");
    list.Add("e");
    // A node made by the caller is handed over with its ownership, and the list links it without
    // making a new one.
    auto supplied = std::make_unique<Node>("f");
    list.AddLast(std::move(supplied));
    list.AddFirst(std::make_unique<Node>("0"));
    list.AddBefore(b, std::make_unique<Node>("b-"));
    list.AddAfter(b, std::make_unique<Node>("b+"));
    EXPECT_EQ(Values(list), (std::vector<std::string>{"0", "a", "ab", "b-", "b", "b+", "c", "d", "e", "f"}));
    EXPECT_EQ(list.Count(), 10);
    EXPECT_EQ(list.Last()->Value(), "f");
    // Checks a backward link, which the forward walk in Values does not cover.
    EXPECT_EQ(list.First()->Next()->Previous(), list.First());

    // Supplied nodes are recycled like the others.
    Node* last = list.Last();
    list.Remove(last);
    EXPECT_EQ(list.AddLast("g"), last);

    std::array<std::string, 12> copy;
    // Ten values starting at index 1 fill slots 1 to 10 of 12, so slot 0 stays empty.
    list.CopyTo(copy, 1);
    EXPECT_EQ(copy[0], "");
    EXPECT_EQ(copy[1], "0");
    EXPECT_EQ(copy[10], "g");
    // From index 3 the ten values would need 13 slots, and the array has 12.
    EXPECT_THROW(list.CopyTo(copy, 3), std::invalid_argument);
}

TEST(GameFrameworkLinkedListTest, MisuseThrowsAndLeavesTheListUnchanged) {
    List list;
    List other;
    // EXPECT_THROW checks only the type. The inner catch compares the message and then throws
    // again so that the outer check still sees the exception.
    EXPECT_THROW(
        {
            try {
                list.RemoveFirst();
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "First is invalid.");
                throw;
            }
        },
        std::logic_error);
    EXPECT_THROW(
        {
            try {
                list.RemoveLast();
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "Last is invalid.");
                throw;
            }
        },
        std::logic_error);
    EXPECT_THROW(
        {
            try {
                List::Enumerator e(nullptr);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Linked list is invalid.");
                throw;
            }
        },
        std::invalid_argument);

    Node* mine = list.AddLast("mine");
    Node* theirs = other.AddLast("theirs");
    // The cast picks removal by node, as a bare null pointer would not say which overload is
    // meant.
    EXPECT_THROW(list.Remove(static_cast<Node*>(nullptr)), std::invalid_argument);
    // A node is accepted only by the list it belongs to; taking it from another would upset the
    // links and counts of both.
    EXPECT_THROW(list.Remove(theirs), std::invalid_argument);
    EXPECT_THROW(list.AddBefore(theirs, "x"), std::invalid_argument);
    EXPECT_THROW(list.AddAfter(nullptr, "x"), std::invalid_argument);
    EXPECT_THROW(list.AddLast(std::unique_ptr<Node>()), std::invalid_argument);
    EXPECT_THROW(list.AddBefore(theirs, std::make_unique<Node>("y")), std::invalid_argument);
    // A node that already sits in a list cannot be linked again; its own list keeps it.
    EXPECT_THROW(list.AddAfter(mine, std::unique_ptr<Node>(theirs)), std::invalid_argument);
    EXPECT_EQ(Values(list), (std::vector<std::string>{"mine"}));
    EXPECT_EQ(Values(other), (std::vector<std::string>{"theirs"}));
    // Refused calls must not leave a node behind in the cache either.
    EXPECT_EQ(list.CachedNodeCount(), 0);
}

TEST(GameFrameworkLinkedListTest, EnumeratorWalksAndRefusesAChangedList) {
    List list;
    list.AddLast("a");
    list.AddLast("b");
    auto e = list.GetEnumerator();
    std::vector<std::string> seen;
    while (e.MoveNext()) seen.push_back(e.Current());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    // Once past the end, MoveNext keeps returning false and does not start over.
    EXPECT_FALSE(e.MoveNext());
    e.Dispose();

    auto stale = list.GetEnumerator();
    // Moves onto the first element, so the list changes in the middle of a walk.
    ASSERT_TRUE(stale.MoveNext());
    list.AddLast("c");
    // The enumerator notices the insertion and throws, where going on would mix the old and new
    // state of the list.
    EXPECT_THROW(stale.MoveNext(), std::logic_error);
}

} // namespace
