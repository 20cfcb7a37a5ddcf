#pragma once

#include <cstddef>

#include "engine/core/RoutineHandle.h"
#include "engine/tween/Tween.h"

// What tests and benchmarks may look at or drive inside the engine without
// reaching into its internals.
namespace engine::testing {

// Components added between these two calls wake together, sorted by
// execution order and creation order, as a scene or a prefab copy does.
void BeginWakeBatch();
void EndWakeBatch();

// How many components the Update list holds.
std::size_t UpdateListSize();

bool IsRoutineRunning(RoutineHandle handle);
std::size_t RoutineCount();

// Frees every object whose destruction is due, as the end of a frame does.
void RunPendingDestroys();

// The tween is advanced by the tween passes' fast path (a plain running leaf),
// not by the general time driver.
bool IsTweenOnFastPath(const Tween& tween);

} // namespace engine::testing
