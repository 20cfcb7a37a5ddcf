#pragma once

#include <utility>
#include <vector>

namespace engine {

// A list lent for the length of one walk from a per-thread stock of lists
// that keep their capacity, for the walks a frame repeats (the components
// under an object, say): once warm, a walk allocates nothing, and a walk
// started from inside another (a callback playing a second effect) borrows
// a list of its own. Returned empty when it goes out of scope.
template <class T>
class BorrowedList {
public:
    BorrowedList() {
        std::vector<std::vector<T>>& stock = Stock();
        if (!stock.empty()) {
            _list = std::move(stock.back());
            stock.pop_back();
        }
    }
    ~BorrowedList() {
        _list.clear();
        Stock().push_back(std::move(_list));
    }
    BorrowedList(const BorrowedList&) = delete;
    BorrowedList& operator=(const BorrowedList&) = delete;

    std::vector<T>& get() { return _list; }
    std::vector<T>& operator*() { return _list; }
    std::vector<T>* operator->() { return &_list; }

private:
    static std::vector<std::vector<T>>& Stock() {
        static thread_local std::vector<std::vector<T>> stock;
        return stock;
    }

    std::vector<T> _list;
};

} // namespace engine
