#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/TweenTypes.h"

// Internal to the tweening library: the hot part of a straight-line value
// tween (start, change, end and how the value is written), kept apart from
// its record in dense slots of its own value type. The update pass reads
// these and the list entry, never the record.
namespace engine::detail {

template <class T>
struct ValueSlot {
    T start{};
    T change{};
    T end{};
    // A typed property of the tween's target, given the target resolved; when
    // null the value goes to `setter`.
    PropertyWriter<T> write = nullptr;
    std::function<void(T)> setter;
};

// Slots in chunks that never move, so a pass may call a setter while tweens
// are made around it. A freed slot is cleared (its setter's captures go at
// once) and reused by the next tween of the type.
template <class T>
class ValueStore {
public:
    static ValueSlot<T>* Acquire() {
        State& s = Get();
        if (s.free.empty()) Grow(s);
        ValueSlot<T>* slot = s.free.back();
        s.free.pop_back();
        return slot;
    }

    static void Release(ValueSlot<T>* slot) {
        slot->start = slot->change = slot->end = T{};
        slot->write = nullptr;
        slot->setter = nullptr;
        Get().free.push_back(slot);
    }

    // Drops every chunk; only when no slot is in use (after the library's reset).
    static void Clear() {
        State& s = Get();
        if (s.free.size() == s.chunks.size() * kChunk) s = State{};
    }

private:
    static constexpr size_t kChunk = 256;

    struct State {
        std::vector<std::unique_ptr<ValueSlot<T>[]>> chunks;
        std::vector<ValueSlot<T>*> free;
    };

    static State& Get() {
        static State state;
        return state;
    }

    static void Grow(State& s) {
        s.chunks.push_back(std::make_unique<ValueSlot<T>[]>(kChunk));
        ValueSlot<T>* chunk = s.chunks.back().get();
        s.free.reserve(s.chunks.size() * kChunk);
        // Handed out from the chunk's start, so tweens made together sit together.
        for (size_t i = kChunk; i-- > 0;) s.free.push_back(chunk + i);
    }
};

} // namespace engine::detail
