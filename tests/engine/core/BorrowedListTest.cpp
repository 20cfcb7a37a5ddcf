#include <gtest/gtest.h>

#include "engine/core/BorrowedList.h"

namespace {

using engine::BorrowedList;

// A walk started inside another must not share (and clobber) the outer list,
// and a list comes back empty however it was left.
TEST(BorrowedList, NestedBorrowsGetTheirOwnListsAndComeBackEmpty) {
    const int* outerStorage = nullptr;
    {
        BorrowedList<int> outer;
        outer->assign({1, 2, 3});
        outerStorage = outer->data();
        {
            BorrowedList<int> inner;
            EXPECT_TRUE(inner->empty());
            EXPECT_NE(&inner.get(), &outer.get());
            inner->assign({9, 9, 9, 9});
        }
        EXPECT_EQ(*outer, (std::vector<int>{1, 2, 3}));
    }
    // Lists are lent again last in, first out, with their capacity: the
    // outer list's storage serves the next borrow, empty.
    BorrowedList<int> again;
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 3u);
    EXPECT_EQ(again->data(), outerStorage);
}

} // namespace
