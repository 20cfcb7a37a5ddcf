#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/ClassNames.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/kernel/LoopReceivers.h"
#include "framework/kernel/MainThreadQueue.h"
#include "framework/kernel/SharedEvent.h"

namespace Kivo {

// The framework's tick loop. It ticks three lists of receivers (per frame,
// per physics step, after the frame) with the frame time scaled by its own
// speed, stops them all while paused or at speed 0, and drains a queue of
// actions that any thread may post, running them on the main thread. It also
// relays the app's focus, pause and quit notifications.
//
// Receivers are owned elsewhere. A receiver that is an engine object is held
// by handle and skipped once destroyed; any other receiver must unregister
// before it dies. Registering or unregistering during a pass is safe: an
// entry added joins from the next pass, an entry removed is not called again.
class LoopManager : public GameFrameworkComponent {
    ENGINE_OBJECT(LoopManager, GameFrameworkComponent, "Kivo", 0)

public:
    LoopManager();
    LoopManager(const LoopManager& other);

    void OnInit() override;

    // Joins the list of the first receiver interface the object implements
    // (IUpdate, IFixedUpdate, ILateUpdate); no duplicate check.
    template <class T>
    void Register(T* obj) {
        if (!obj) return;
        RegisterEntry(AsUpdate(obj), AsFixed(obj), AsLate(obj), OwnerOf(obj), [obj] { return ClassNames::FullOf(*obj); });
    }
    // Removes the first occurrence from the list chosen by the same order.
    template <class T>
    void Unregister(T* obj) {
        if (!obj) return;
        UnregisterEntry(AsUpdate(obj), AsFixed(obj), AsLate(obj), [obj] { return ClassNames::FullOf(*obj); });
    }
    void RemoveAllTickProcess();

    LoopManager& SetSpeed(float speed = 1.0f);
    LoopManager& SetPause(bool isPause);
    // Sets the module's record and the engine's global time scale.
    LoopManager& SetTimeScale(float timeScale);

    bool IsPause() const { return _isPause; }
    float TimeScale() const { return _timeScale; }
    float speed() const { return _speed; }

    // Any thread: the action runs on the main thread in the next pass that
    // is not paused.
    void RunOnMainThreadImpl(std::function<void()> action);
    // A callback that posts `action` whenever it is invoked, on any thread.
    // It stays safe to call after the module is gone (it then posts nothing).
    std::function<void()> ToMainThreadImpl(std::function<void()> action);
    template <class T>
    std::function<void(T)> ToMainThreadImpl(std::function<void(T)> action) {
        if (!action) {
            static const std::function<void(T)> nothing = [](T) {};
            return nothing;
        }
        std::weak_ptr<MainThreadQueue> queue = _queue;
        return [queue, action = std::move(action)](T value) {
            if (auto q = queue.lock()) q->Post([action, value] { action(value); });
        };
    }

    // Routines hosted by the module's object. A missing routine gives a null handle.
    engine::RoutineHandle StartRoutineImpl(engine::Routine routine);
    // Starts the routine method of that name that the module's class registered
    // (ENGINE_ROUTINE), passing `value` (empty when none is given). An empty
    // name, or one the class has no routine method for, gives a null handle;
    // the module itself registers none.
    engine::RoutineHandle StartRoutineImpl(std::string_view methodName, std::any value = {});
    void StopRoutineImpl(engine::RoutineHandle handle);
    // Stops the routine whose frame this is (take it with `routine.handle()`
    // before starting the routine here); one not running here: nothing.
    void StopRoutineImpl(engine::Routine::Handle routine);
    // Stops every routine started here under that method name.
    void StopRoutineImpl(std::string_view methodName);
    void StopAllRoutinesImpl();

    // Focus and pause (true when the app loses focus or is paused, false when
    // it regains focus or resumes) and quit.
    // Subscriptions may change on any thread.
    SharedEvent<bool> OnGamePause;
    SharedEvent<> OnGameQuit;

    // Live entries of each list.
    size_t TickCount() const;
    size_t FixedTickCount() const;
    size_t LateTickCount() const;

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    template <class R>
    struct Entry {
        R* receiver = nullptr;
        engine::Ref<engine::Object> owner;
        bool hasOwner = false;
    };
    template <class R>
    struct List {
        std::vector<Entry<R>> entries;
        int walking = 0;
        bool dirty = false;
    };

    template <class T>
    static IUpdate* AsUpdate(T* obj) { return dynamic_cast<IUpdate*>(obj); }
    template <class T>
    static IFixedUpdate* AsFixed(T* obj) { return dynamic_cast<IFixedUpdate*>(obj); }
    template <class T>
    static ILateUpdate* AsLate(T* obj) { return dynamic_cast<ILateUpdate*>(obj); }
    template <class T>
    static engine::Object* OwnerOf(T* obj) { return dynamic_cast<engine::Object*>(obj); }

    void RegisterEntry(IUpdate* u, IFixedUpdate* f, ILateUpdate* l, engine::Object* owner,
                       const std::function<std::string()>& name);
    void UnregisterEntry(IUpdate* u, IFixedUpdate* f, ILateUpdate* l, const std::function<std::string()>& name);
    void ReserveLists();
    void RegisterMarkedSceneComponents();
    bool IsStopped() const;
    engine::RoutineHandle Track(engine::Routine routine, std::string methodName);
    void ForgetEnded();
    template <class Match>
    void StopStarted(Match match);

    template <class R>
    static void Append(List<R>& list, R* receiver, engine::Object* owner);
    template <class R>
    static void RemoveFirst(List<R>& list, R* receiver);
    template <class R, class Call>
    static void Walk(List<R>& list, Call call);
    template <class R>
    static size_t CountLive(const List<R>& list);

    // Run-time state only: a copy of the module starts with empty lists and queue.
    List<IUpdate> _tickProcesses;
    List<IFixedUpdate> _fixedTickProcesses;
    List<ILateUpdate> _lateTickProcesses;
    std::shared_ptr<MainThreadQueue> _queue;
    // Routines started through the module, so they can be stopped by frame or
    // by method name; ended ones are dropped at the next start.
    struct StartedRoutine {
        void* frame = nullptr;
        std::string methodName;
        engine::RoutineHandle handle;
    };
    std::vector<StartedRoutine> _startedRoutines;
    bool _isPause = false;
    float _timeScale = 0.0f;
    float _speed = 1.0f;
};

} // namespace Kivo
