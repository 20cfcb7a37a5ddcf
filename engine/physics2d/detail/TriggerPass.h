#pragma once

namespace engine {

class Collider2D;

// Trigger contacts from one fixed step to the next. A pair exists when at
// least one collider is a trigger, at least one has a simulated body, both are
// in the world with an area, their layers collide and the shapes overlap.
// Each pass sends enter in the first step of a pair, stay in every later one
// and exit in the first step without it.
//
// The pass first works out every callback, then delivers them from that
// snapshot: what the callbacks change (moves, activation, new colliders)
// counts from the next step. A collider that leaves the world ends its
// contacts at once; the other side's exit goes out at the end of the current
// pass (at the next one when it left outside a pass) and is dropped when the
// collider came back in between. A side whose collider left or came back since
// the snapshot is not called about that contact.
class TriggerPass {
public:
    static void Run();
    static void EndContactsOf(const Collider2D& collider);
    static bool AreTouching(const Collider2D& a, const Collider2D& b);
};

} // namespace engine
