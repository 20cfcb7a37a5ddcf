#include "engine/core/Routine.h"

#include "engine/core/ObjectMemory.h"
#include "engine/core/Time.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine {

namespace detail {

namespace {

// Sets a new wait in place: the common waits touch no heap and build no temporaries.
void SetWait(YieldValue& value, WaitKind kind) {
    value.kind = kind;
    value.frame = Time::frameCount();
    value.deadline = 0;
    value.nested = nullptr;
    value.hasTarget = false;
    if (value.predicate) value.predicate = nullptr;
    if (value.async) value.async.reset();
}

} // namespace

// Frames share the engine objects' size classes, so that starting and
// ending routines in steady state does not reach the heap.
void* RoutinePromise::operator new(std::size_t size) { return ObjectMemory::Allocate(size); }

void RoutinePromise::operator delete(void* pointer, std::size_t size) noexcept { ObjectMemory::Free(pointer, size); }

Routine RoutinePromise::get_return_object() { return Routine(Handle()); }

RoutinePromise::~RoutinePromise() { DropNested(); }

void RoutinePromise::DropNested() {
    if (ownedNested) {
        auto h = std::exchange(ownedNested, {});
        h.destroy();
    }
}

void RoutinePromise::AdoptNested(RoutinePromise* child) {
    SetWait(current, WaitKind::Nested);
    current.nested = child;
    child->parent = this;
    if (!child->started) {
        // The nested routine's first step runs at once, inside the parent's yield.
        child->started = true;
        child->Handle().resume();
    }
    if (child->Handle().done() && !child->error) {
        // It ended in its first step: the parent goes on in the next frame.
        SetWait(current, WaitKind::NextFrame);
        if (ownedNested && &ownedNested.promise() == child) DropNested();
    }
}

std::suspend_always RoutinePromise::yield_value(std::nullptr_t) {
    SetWait(current, WaitKind::NextFrame);
    return {};
}

std::suspend_always RoutinePromise::yield_value(WaitForSeconds wait) {
    SetWait(current, WaitKind::ScaledSeconds);
    current.deadline = Time::ScaledTicks() + Time::SecondsToTicks(wait.seconds);
    return {};
}

std::suspend_always RoutinePromise::yield_value(WaitForSecondsRealtime wait) {
    SetWait(current, WaitKind::RealSeconds);
    current.deadline = Time::RealTicks() + Time::SecondsToTicks(wait.seconds);
    return {};
}

std::suspend_always RoutinePromise::yield_value(WaitForEndOfFrame) {
    SetWait(current, WaitKind::EndOfFrame);
    RoutineScheduler::NoteWaitFor(WaitKind::EndOfFrame);
    return {};
}

std::suspend_always RoutinePromise::yield_value(WaitForFixedUpdate) {
    SetWait(current, WaitKind::FixedUpdate);
    RoutineScheduler::NoteWaitFor(WaitKind::FixedUpdate);
    return {};
}

std::suspend_always RoutinePromise::yield_value(WaitUntil wait) {
    SetWait(current, WaitKind::Until);
    current.predicate = std::move(wait.predicate);
    current.target = wait.target;
    current.hasTarget = wait.hasTarget;
    return {};
}

std::suspend_always RoutinePromise::yield_value(WaitWhile wait) {
    SetWait(current, WaitKind::While);
    current.predicate = std::move(wait.predicate);
    current.target = wait.target;
    current.hasTarget = wait.hasTarget;
    return {};
}

std::suspend_always RoutinePromise::yield_value(Routine&& nested) {
    DropNested();
    if (nested.IsEmpty()) {
        // An empty routine costs one frame.
        SetWait(current, WaitKind::NextFrame);
        return {};
    }
    ownedNested = nested.Release();
    AdoptNested(&ownedNested.promise());
    return {};
}

std::suspend_always RoutinePromise::yield_value(const YieldValue& value) {
    if (value.kind == WaitKind::Nested && value.nested) {
        // Borrowed: the routine that yielded it first keeps owning it.
        DropNested();
        if (value.nested->Handle().done()) {
            SetWait(current, WaitKind::NextFrame);
            return {};
        }
        AdoptNested(value.nested);
        return {};
    }
    current = value;
    current.frame = Time::frameCount();
    if (current.kind == WaitKind::None) current.kind = WaitKind::NextFrame;
    RoutineScheduler::NoteWaitFor(current.kind);
    return {};
}

std::suspend_always RoutinePromise::yield_value(std::shared_ptr<AsyncOperation> operation) {
    if (!operation) {
        SetWait(current, WaitKind::NextFrame);
        return {};
    }
    SetWait(current, WaitKind::Async);
    current.async = std::move(operation);
    return {};
}

} // namespace detail

void Routine::Reset() {
    if (_handle) {
        auto h = std::exchange(_handle, {});
        h.destroy();
    }
}

bool Routine::MoveNext() {
    if (!_handle || _handle.done()) return false;
    auto& promise = _handle.promise();
    // Stepping by hand advances this routine past whatever it yielded last.
    promise.DropNested();
    promise.current = YieldValue();
    promise.started = true;
    _handle.resume();
    if (promise.error) {
        auto error = std::exchange(promise.error, nullptr);
        std::rethrow_exception(error);
    }
    return !_handle.done();
}

const YieldValue& Routine::Current() const {
    static const YieldValue kNone;
    return _handle ? _handle.promise().current : kNone;
}

} // namespace engine
