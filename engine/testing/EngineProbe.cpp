#include "engine/testing/EngineProbe.h"

#include "engine/core/detail/Lifecycle.h"
#include "engine/core/detail/ObjectLifetime.h"
#include "engine/core/detail/RoutineScheduler.h"

namespace engine::testing {

void BeginWakeBatch() { Lifecycle::BeginBatch(); }
void EndWakeBatch() { Lifecycle::EndBatch(); }
std::size_t UpdateListSize() { return Lifecycle::UpdateListSize(); }
bool IsRoutineRunning(RoutineHandle handle) { return RoutineScheduler::IsRunning(handle); }
std::size_t RoutineCount() { return RoutineScheduler::Count(); }
void RunPendingDestroys() { ObjectLifetime::RunPendingDestroys(); }

} // namespace engine::testing
