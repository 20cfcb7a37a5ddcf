#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Reusable buffers for walks that callbacks may re-enter (an activation that
// activates other objects, a destruction whose OnDestroy destroys more): each
// nesting level leases a buffer of its own, which keeps its capacity for the
// next walk at that level, so a steady frame allocates nothing.
template <class T>
class ScratchStack {
public:
    class Lease {
    public:
        explicit Lease(ScratchStack& stack) : _stack(stack), _buffer(stack.Acquire()) {}
        ~Lease() { _stack.Release(); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() { return _buffer; }
        std::vector<T>* operator->() { return &_buffer; }

    private:
        ScratchStack& _stack;
        std::vector<T>& _buffer;
    };

    void Clear() {
        _buffers.clear();
        _depth = 0;
    }

private:
    std::vector<T>& Acquire() {
        if (_depth == _buffers.size()) _buffers.push_back(std::make_unique<std::vector<T>>());
        std::vector<T>& buffer = *_buffers[_depth++];
        buffer.clear();
        return buffer;
    }
    void Release() {
        --_depth;
        _buffers[_depth]->clear();
    }

    std::vector<std::unique_ptr<std::vector<T>>> _buffers;
    size_t _depth = 0;
};

} // namespace engine
