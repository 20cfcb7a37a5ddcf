#pragma once

#include <cstdint>

namespace engine {

// Identifies a routine started on a host, for StopCoroutine. A handle of a
// finished or stopped routine is inert.
struct RoutineHandle {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

} // namespace engine
