#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace engine {

class Behaviour;
class Object;

// Drives the routines started on hosts and the delayed calls by name, in the
// places the frame gives them.
class RoutineScheduler {
public:
    static RoutineHandle Start(Behaviour* host, Routine routine);
    static void Stop(RoutineHandle handle);
    static void StopAllOf(const Behaviour* host);
    static bool IsRunning(RoutineHandle handle);
    static size_t Count();

    // Frame passes.
    static void ResumeFixed();       // routines waiting for the fixed step
    static void ResumeMain();        // frame, seconds, conditions, async operations
    static void ResumeEndOfFrame();  // routines waiting for the end of the frame
    static void RunInvokes();        // delayed calls by name that are due

    // Delayed calls of a host's own registered method.
    static void Invoke(Behaviour* host, std::string_view method, float seconds, float repeatRate);
    static void CancelInvokesOf(const Behaviour* host);
    static void CancelInvoke(const Behaviour* host, std::string_view method);
    static bool IsInvoking(const Behaviour* host, std::string_view method);  // empty name: any
    // Ends every routine (used at teardown), destroying suspended frames.
    static void Reset();
    // Drops routines whose host or owner died; called before dead objects are freed.
    static void PurgeDead();

    // Internal: a routine yielded a wait that only the fixed-step or the
    // end-of-frame pass resumes, so that pass has work again.
    static void NoteWaitFor(WaitKind kind);

    // Internal: links a routine slot into its host's list of routines, and out of it.
    static void LinkHosted(Behaviour& host, std::uint32_t index);
    static void UnlinkHosted(ObjectHandle host, std::uint32_t index);

private:
    static std::uint32_t FirstHostedBy(const Behaviour& host);
};

} // namespace engine
