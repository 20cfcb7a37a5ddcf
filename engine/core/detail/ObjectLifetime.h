#pragma once

#include <memory>

namespace engine {

class Object;

// Deferred destruction and the end-of-frame freeing of dead objects. Memory of
// an engine object is never freed in the middle of a frame.
class ObjectLifetime {
public:
    static void MarkForDestroy(Object* object, float delay);
    // Delayed destroys whose scaled time is due get marked (routine pass).
    static void RunDueDelayedDestroys();
    // The end-of-frame pass: destroys what is marked until nothing is pending,
    // then frees the dead shells.
    static void RunPendingDestroys();
    static bool HasPending();

    // Dead shells wait here for the end of the frame.
    static void Bury(std::unique_ptr<Object> object);
    static void FreeBuried();
    // Objects with no engine container (run-time assets) are owned here.
    static Object* Keep(std::unique_ptr<Object> object);
    static std::unique_ptr<Object> Release(Object* object);

    // The object is dead from now on: marked destroyed, its handle released.
    static void Kill(Object& object);
    // A replacement object takes over another's handle and instance id.
    static void TakeOverIdentity(Object& from, Object& to);

    static void Reset();
};

} // namespace engine
