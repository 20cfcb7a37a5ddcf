#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/core/detail/ObjectTable.h"

namespace engine {

// Wait instructions. They are classes with constructors (never aggregates):
// build anything complicated in a named local before the co_yield.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}
    float seconds;
};

class WaitForSecondsRealtime {
public:
    explicit WaitForSecondsRealtime(float seconds) : seconds(seconds) {}
    float seconds;
};

class WaitForEndOfFrame {
public:
    WaitForEndOfFrame() {}
};

class WaitForFixedUpdate {
public:
    WaitForFixedUpdate() {}
};

// Waits until a condition holds, tested once per frame. The (object, member)
// form holds the object by handle: a destroyed object ends the routine.
class WaitUntil {
public:
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    template <class T>
    WaitUntil(T* object, bool (T::*member)()) : target(object ? object->handle() : ObjectHandle{}), hasTarget(true) {
        predicate = [object, member] { return (object->*member)(); };
    }
    template <class T>
    WaitUntil(const T* object, bool (T::*member)() const)
        : target(object ? object->handle() : ObjectHandle{}), hasTarget(true) {
        predicate = [object, member] { return (object->*member)(); };
    }
    std::function<bool()> predicate;
    ObjectHandle target;
    bool hasTarget = false;
};

// Waits while a condition holds.
class WaitWhile {
public:
    explicit WaitWhile(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    template <class T>
    WaitWhile(T* object, bool (T::*member)()) : target(object ? object->handle() : ObjectHandle{}), hasTarget(true) {
        predicate = [object, member] { return (object->*member)(); };
    }
    template <class T>
    WaitWhile(const T* object, bool (T::*member)() const)
        : target(object ? object->handle() : ObjectHandle{}), hasTarget(true) {
        predicate = [object, member] { return (object->*member)(); };
    }
    std::function<bool()> predicate;
    ObjectHandle target;
    bool hasTarget = false;
};

enum class WaitKind : uint8_t {
    None,          // not started or finished
    NextFrame,     // co_yield nullptr
    ScaledSeconds,
    RealSeconds,
    EndOfFrame,
    FixedUpdate,
    Until,
    While,
    Nested,        // a nested routine runs; the parent waits for its end
    Async,
};

class Routine;

namespace detail {
struct RoutinePromise;
}

// What a routine yielded last. Current() hands it out so that another
// routine can yield it again (a nested routine is then borrowed, not owned).
// What a pass reads of every routine comes first.
struct YieldValue {
    WaitKind kind = WaitKind::None;
    bool hasTarget = false;
    ObjectHandle target;
    int64_t frame = 0;      // frame in which it was yielded
    int64_t deadline = 0;   // ticks of the wait's clock
    detail::RoutinePromise* nested = nullptr;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> async;
};

namespace detail {

struct RoutinePromise {
    RoutinePromise() = default;
    // A member routine records the object it belongs to: it ends when that
    // object dies, whichever object hosts it. A free routine whose first
    // parameter is an engine object pointer is tied to that object the same
    // way. (g++ 12 deduces Self as a reference type, hence remove_cvref.)
    template <class Self, class... Rest>
    explicit RoutinePromise(Self& self, Rest&...) {
        using S = std::remove_cvref_t<Self>;
        if constexpr (std::is_base_of_v<Object, S>) {
            owner = self.handle();
        } else if constexpr (std::is_pointer_v<S>) {
            if constexpr (std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<S>>>)
                if (self) owner = self->handle();
        }
    }

    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always yield_value(std::nullptr_t);
    std::suspend_always yield_value(WaitForSeconds wait);
    std::suspend_always yield_value(WaitForSecondsRealtime wait);
    std::suspend_always yield_value(WaitForEndOfFrame wait);
    std::suspend_always yield_value(WaitForFixedUpdate wait);
    std::suspend_always yield_value(WaitUntil wait);
    std::suspend_always yield_value(WaitWhile wait);
    std::suspend_always yield_value(Routine&& nested);
    std::suspend_always yield_value(const YieldValue& value);
    std::suspend_always yield_value(std::shared_ptr<AsyncOperation> operation);

    static void* operator new(std::size_t size);
    static void operator delete(void* pointer, std::size_t size) noexcept;

    std::coroutine_handle<RoutinePromise> Handle() {
        return std::coroutine_handle<RoutinePromise>::from_promise(*this);
    }
    void AdoptNested(RoutinePromise* child);
    void DropNested();

    // In the order a pass reads them, so that a resume touches the frame's
    // first two cache lines only.
    ObjectHandle owner;
    bool started = false;
    std::exception_ptr error;
    YieldValue current;
    RoutinePromise* parent = nullptr;
    std::coroutine_handle<RoutinePromise> ownedNested;  // a nested routine yielded by value

    ~RoutinePromise();
};

} // namespace detail

// A routine written like an enumerator: it co_yields wait instructions and
// ends with co_return. It starts suspended: creating one runs none of its code.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : _handle(handle) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Manual stepping for host-less use: runs the next step; false once the
    // routine has ended. Rethrows the routine's exception.
    bool MoveNext();
    // What the last step yielded.
    const YieldValue& Current() const;

    bool IsEmpty() const { return !_handle; }
    bool IsDone() const { return !_handle || _handle.done(); }
    Handle handle() const { return _handle; }
    Handle Release() { return std::exchange(_handle, {}); }
    void Reset();

private:
    Handle _handle;
};

} // namespace engine
