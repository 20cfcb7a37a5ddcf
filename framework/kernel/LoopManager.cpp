/*
 * Drives registered receivers from three lists, one each for update, fixed update and late update,
 * handing them the frame's delta multiplied by the speed. A pass walks its list by index, so
 * removals made meanwhile only blank entries, which are dropped when the outermost pass ends.
 * Update also drains the queue that carries actions to the main thread. Routines start through
 * Track, which records frame address and method name so that either can stop them later. A pause
 * or zero speed holds the passes and the queue; the routine methods do not consult it.
 */
#include "framework/kernel/LoopManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/text/Format.h"
#include "framework/kernel/LoopTexts.h"
#include "framework/kernel/Logg.h"

namespace Kivo {

namespace {
// Counts of entries, not limits: up to these sizes registering causes no reallocation, beyond them
// the vectors grow as usual.
constexpr size_t kTickCapacity = 1024;
constexpr size_t kFixedTickCapacity = 512;
constexpr size_t kLateTickCapacity = 256;
} // namespace

LoopManager::LoopManager() : _queue(std::make_shared<MainThreadQueue>()) { ReserveLists(); }

// A copy keeps the speed only: receivers, the queue and the pause state are run-time state.
LoopManager::LoopManager(const LoopManager& other)
    : GameFrameworkComponent(other), _queue(std::make_shared<MainThreadQueue>()), _speed(other._speed) {
    ReserveLists();
}

void LoopManager::ReserveLists() {
    _tickProcesses.entries.reserve(kTickCapacity);
    _fixedTickProcesses.entries.reserve(kFixedTickCapacity);
    _lateTickProcesses.entries.reserve(kLateTickCapacity);
}

void LoopManager::OnInit() {
    _isPause = false;
    _timeScale = 1.0f;
    RegisterMarkedSceneComponents();
}

void LoopManager::RegisterMarkedSceneComponents() {
    // Only a mark on the component's own class counts, not one on a base.
    for (engine::Component* component : engine::Object::FindObjectsOfType<engine::Component>(false)) {
        if (!component || !component->GetType().HasMark(LoopTexts::kAutoRegisterUpdateMark)) continue;
        Register(component);
    }
}

// There is no duplicate check, so a receiver added twice is called twice in each pass.
template <class R>
void LoopManager::Append(List<R>& list, R* receiver, engine::Object* owner) {
    Entry<R> entry;
    entry.receiver = receiver;
    if (owner) {
        entry.owner = owner;
        // Tells an entry that never had an owner from one whose owner has been destroyed, since
        // owner tests as null in both cases.
        entry.hasOwner = true;
    }
    list.entries.push_back(std::move(entry));
}

// Takes out one entry per call, so a receiver registered twice needs two removals. An unknown
// receiver changes nothing.
template <class R>
void LoopManager::RemoveFirst(List<R>& list, R* receiver) {
    for (auto it = list.entries.begin(); it != list.entries.end(); ++it) {
        if (it->receiver != receiver) continue;
        if (list.walking > 0) {
            // The pass walks the list by index: blank the entry, drop it afterwards.
            it->receiver = nullptr;
            list.dirty = true;
        } else {
            list.entries.erase(it);
        }
        return;
    }
}

// The guard counts nested passes and compacts the list only when the last one ends, also when a
// receiver throws. Example: with A, B and C listed, A removes B during the pass; slot 1 is
// blanked, C is still reached at index 2, and afterwards the list holds A and C.
template <class R, class Call>
void LoopManager::Walk(List<R>& list, Call call) {
    struct Guard {
        List<R>& list;
        explicit Guard(List<R>& l) : list(l) { ++list.walking; }
        ~Guard() {
            if (--list.walking == 0 && list.dirty) {
                std::erase_if(list.entries, [](const Entry<R>& e) { return e.receiver == nullptr; });
                list.dirty = false;
            }
        }
    } guard(list);
    // Entries added during the pass take part from the next one.
    const size_t count = list.entries.size();
    for (size_t i = 0; i < count; ++i) {
        // Looked up by index on every turn, because a receiver that registers another may make the
        // vector reallocate, which would invalidate iterators and references.
        R* receiver = list.entries[i].receiver;
        if (!receiver) continue;
        if (list.entries[i].hasOwner && !list.entries[i].owner) {
            // The receiver object was destroyed without unregistering.
            list.entries[i].receiver = nullptr;
            list.dirty = true;
            continue;
        }
        call(*receiver);
    }
}

// Leaves out blanked entries and those with a destroyed owner, so the count can be lower than the
// list's size until the next clean-up.
template <class R>
size_t LoopManager::CountLive(const List<R>& list) {
    return static_cast<size_t>(std::count_if(list.entries.begin(), list.entries.end(), [](const Entry<R>& e) {
        return e.receiver != nullptr && (!e.hasOwner || e.owner);
    }));
}

size_t LoopManager::TickCount() const { return CountLive(_tickProcesses); }
size_t LoopManager::FixedTickCount() const { return CountLive(_fixedTickProcesses); }
size_t LoopManager::LateTickCount() const { return CountLive(_lateTickProcesses); }

// Uses the first non-null interface in the order update, fixed, late: with u and l both given,
// only the tick list gets an entry. UnregisterEntry must keep the same order, or it would search a
// different list. The name is a callable so that its text is built only for the error line.
void LoopManager::RegisterEntry(IUpdate* u, IFixedUpdate* f, ILateUpdate* l, engine::Object* owner,
                                const std::function<std::string()>& name) {
    if (u)
        Append(_tickProcesses, u, owner);
    else if (f)
        Append(_fixedTickProcesses, f, owner);
    else if (l)
        Append(_lateTickProcesses, l, owner);
    else
        Logg::LogError(engine::Format(LoopTexts::kRegisterNoInterfaceFormat, name()));
}

void LoopManager::UnregisterEntry(IUpdate* u, IFixedUpdate* f, ILateUpdate* l,
                                  const std::function<std::string()>& name) {
    if (u)
        RemoveFirst(_tickProcesses, u);
    else if (f)
        RemoveFirst(_fixedTickProcesses, f);
    else if (l)
        RemoveFirst(_lateTickProcesses, l);
    else
        Logg::LogError(engine::Format(LoopTexts::kUnregisterNoInterfaceFormat, name()));
}

void LoopManager::RemoveAllTickProcess() {
    auto clear = [](auto& list) {
        // Clearing the vector during a pass would leave the walk indexing past its end, so the
        // entries are blanked instead.
        if (list.walking > 0) {
            for (auto& e : list.entries) e.receiver = nullptr;
            list.dirty = true;
        } else {
            list.entries.clear();
        }
    };
    clear(_tickProcesses);
    clear(_fixedTickProcesses);
    clear(_lateTickProcesses);
}

LoopManager& LoopManager::SetSpeed(float speed) {
    _speed = speed;
    return *this;
}

LoopManager& LoopManager::SetPause(bool isPause) {
    _isPause = isPause;
    return *this;
}

// Changes the engine's own clock, whereas SetSpeed only scales the delta handed to receivers here.
LoopManager& LoopManager::SetTimeScale(float timeScale) {
    _timeScale = timeScale;
    engine::Time::SetTimeScale(timeScale);
    return *this;
}

void LoopManager::RunOnMainThreadImpl(std::function<void()> action) { _queue->Post(std::move(action)); }

std::function<void()> LoopManager::ToMainThreadImpl(std::function<void()> action) {
    // An empty action yields a callable that does nothing, so the caller can invoke the result
    // without testing it.
    if (!action) {
        static const std::function<void()> nothing = [] {};
        return nothing;
    }
    // The weak pointer lets the wrapper outlive the queue without keeping it alive; calls made
    // after the queue is gone do nothing. Each earlier call posts its own copy of the action.
    std::weak_ptr<MainThreadQueue> queue = _queue;
    return [queue, action = std::move(action)] {
        if (auto q = queue.lock()) q->Post(action);
    };
}

engine::RoutineHandle LoopManager::StartRoutineImpl(engine::Routine routine) {
    if (routine.IsEmpty()) return {};
    return Track(std::move(routine), {});
}

engine::RoutineHandle LoopManager::StartRoutineImpl(std::string_view methodName, std::any value) {
    if (methodName.empty()) return {};
    const auto* method = GetType().FindRoutine(methodName);
    if (!method) return {};
    engine::Routine routine = (*method)(*this, value);
    if (routine.IsEmpty()) return {};
    return Track(std::move(routine), std::string(methodName));
}

engine::RoutineHandle LoopManager::Track(engine::Routine routine, std::string methodName) {
    // Must come before the new entry is added: a new frame may reuse the address of an ended one,
    // and a stop by address would then match both entries.
    ForgetEnded();
    // Read before the move below, which leaves the routine without its frame.
    void* frame = routine.handle().address();
    const engine::RoutineHandle handle = StartCoroutine(std::move(routine));
    // A routine that ended in its first step is not kept.
    if (IsCoroutineRunning(handle)) _startedRoutines.push_back({frame, std::move(methodName), handle});
    return handle;
}

void LoopManager::ForgetEnded() {
    // Ended routines go: their handles are inert, and their frames may be reused by later ones.
    std::erase_if(_startedRoutines, [this](const StartedRoutine& r) { return !IsCoroutineRunning(r.handle); });
}

void LoopManager::StopRoutineImpl(engine::RoutineHandle handle) {
    if (handle.IsNull()) return;
    StopCoroutine(handle);
}

void LoopManager::StopRoutineImpl(engine::Routine::Handle routine) {
    if (!routine) return;
    StopStarted([address = routine.address()](const StartedRoutine& r) { return r.frame == address; });
}

void LoopManager::StopRoutineImpl(std::string_view methodName) {
    // Routines started without a method name are stored with an empty one, so an empty argument
    // would otherwise stop all of those.
    if (methodName.empty()) return;
    StopStarted([methodName](const StartedRoutine& r) { return r.methodName == methodName; });
}

// Stops every tracked routine that matches, so one method name can end several. Walking
// _startedRoutines directly while stopping could break, because a Track call made from a clean-up
// changes that vector.
template <class Match>
void LoopManager::StopStarted(Match match) {
    // Collected first: a routine's clean-up may start another one here.
    std::vector<engine::RoutineHandle> doomed;
    for (const StartedRoutine& r : _startedRoutines)
        if (match(r)) doomed.push_back(r.handle);
    for (engine::RoutineHandle handle : doomed) StopCoroutine(handle);
    ForgetEnded();
}

void LoopManager::StopAllRoutinesImpl() {
    StopAllCoroutines();
    _startedRoutines.clear();
}

// Only a speed of exactly zero counts as stopped; a negative speed still runs the passes, with
// negative deltas.
bool LoopManager::IsStopped() const { return _isPause || _speed == 0.0f; }

void LoopManager::Update() {
    if (IsStopped()) return;
    // With a delta of 0.02 s and a speed of 0.5, receivers get 0.01.
    const float d = engine::Time::deltaTime() * _speed;
    Walk(_tickProcesses, [d](IUpdate& r) { r.Tick(d); });
    // Reached only when not stopped, so actions posted during a pause wait in the queue until
    // updates resume.
    _queue->Drain();
}

void LoopManager::FixedUpdate() {
    if (IsStopped()) return;
    const float d = engine::Time::fixedDeltaTime() * _speed;
    Walk(_fixedTickProcesses, [d](IFixedUpdate& r) { r.FixedTick(d); });
}

void LoopManager::LateUpdate() {
    if (IsStopped()) return;
    const float d = engine::Time::deltaTime() * _speed;
    Walk(_lateTickProcesses, [d](ILateUpdate& r) { r.LateTick(d); });
}

// OnGamePause speaks of the game being held: true when the app loses focus
// or is paused, false when it has focus again or resumes.
void LoopManager::OnApplicationFocus(bool hasFocus) { OnGamePause.Invoke(!hasFocus); }

// Shares its event with the focus callback and nothing filters repeats, so listeners must cope
// with the same value twice in a row.
void LoopManager::OnApplicationPause(bool paused) { OnGamePause.Invoke(paused); }

void LoopManager::OnApplicationQuit() { OnGameQuit.Invoke(); }

} // namespace Kivo
