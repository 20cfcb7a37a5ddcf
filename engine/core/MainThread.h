#pragma once

#include <functional>

namespace engine {

// The engine's one hand-off from worker threads to the main thread. Workers
// (HTTP completions aside, which have their own), the outside-service
// stand-ins and anything else that must answer on the main thread post here;
// the frame drains it in step 2 (FramePhase::DrainHandOffs). An action that
// throws is logged on the console and the others still run. A runtime reset
// drops what is pending.
class MainThread {
public:
    // Any thread. An empty action is ignored.
    static void Post(std::function<void()> action);
    // Runs what is posted (the frame hook calls it).
    static void Drain();
};

} // namespace engine
