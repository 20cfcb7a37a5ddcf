/*
 * Forwards the probe calls to the engine's lifecycle, routine scheduler, object lifetime and tween
 * internals, holding no state of its own.
 */
#include "engine/testing/EngineProbe.h"

#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/ObjectLifetime.h"
#include "engine/core/detail/RoutineScheduler.h"
#include "engine/tween/detail/TweenRecord.h"

namespace engine::testing {

namespace {

// The record behind a handle, through the tween library's own view of it.
class TweenAccess : public Tween {
public:
    // Copies the handle into a derived type, through which Record can call Peek.
    explicit TweenAccess(const Tween& tween) : Tween(tween) {}
    const detail::TweenRecord* Record() const { return Peek(); }
};

} // namespace

void BeginWakeBatch() { Lifecycle::BeginBatch(); }
void EndWakeBatch() { Lifecycle::EndBatch(); }
std::size_t UpdateListSize() { return Lifecycle::UpdateListSize(); }
bool IsRoutineRunning(RoutineHandle handle) { return RoutineScheduler::IsRunning(handle); }
std::size_t RoutineCount() { return RoutineScheduler::Count(); }
void RunPendingDestroys() { ObjectLifetime::RunPendingDestroys(); }

bool IsTweenOnFastPath(const Tween& tween) {
    const detail::TweenRecord* record = TweenAccess(tween).Record();
    // A handle without a record counts as not being on the fast path, so it gives false.
    return record && record->fast;
}

} // namespace engine::testing
