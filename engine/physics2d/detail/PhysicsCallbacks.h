#pragma once

namespace engine {

class Behaviour;
class Collider2D;

enum class TriggerPhase { Enter, Stay, Exit };

// Calls the trigger callbacks of the behaviours on a collider's object, and on
// its body's object when that is another. Targets are taken before the first
// call and checked again before each: one destroyed or deactivated meanwhile
// is skipped, and one that has not started yet gets its Start first.
class PhysicsCallbacks {
public:
    static void Send(TriggerPhase phase, Collider2D& self, Collider2D& other);
};

} // namespace engine
