/*
 * Keeps shared timers in a frame list and a physics-step list and hands each one to its own
 * handling once per pass. Both kinds of pass draw their number from one counter, and the number
 * stamped on a timer tells whether the running pass has dealt with it. Timer callbacks may create,
 * end or remove timers while a list is being walked. Timer::Dispose calls UpdateListTimer, so a
 * list can shrink in the middle of a pass, and the loops here are built to bear that.
 */
#include "framework/services/timers/TimeManager.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/services/timers/WorldTimeAPI.h"

namespace Kivo {

namespace {

engine::GameObject* ObjectOf(engine::Component* owner) { return owner ? owner->gameObject() : nullptr; }

bool Finished(const Timer& timer) { return timer.count == 0 || !timer.owner; }

} // namespace

std::shared_ptr<Timer> TimeManager::Append(engine::GameObject* owner, TimerList& list) {
    auto timer = std::make_shared<Timer>();
    // Stamped with the running (or last) pass, so a timer made by a callback
    // waits for the next one.
    timer->handledInPass = _pass;
    // Start gives the timer a count of 1 and an owner before it is listed. Callbacks are set on
    // the returned timer, so no OnStart runs here.
    timer->Start(owner);
    list.push_back(timer);
    return timer;
}

std::shared_ptr<Timer> TimeManager::Create(engine::GameObject* owner) { return Append(owner, _listUpdateTimers); }

std::shared_ptr<Timer> TimeManager::Create(engine::Component* owner) { return Create(ObjectOf(owner)); }

std::shared_ptr<Timer> TimeManager::CreateLoops(engine::GameObject* owner, bool useFixedUpdate) {
    auto timer = Append(owner, useFixedUpdate ? _listFixedUpdateTimers : _listUpdateTimers);
    // Must follow Start, which set the count to 1.
    timer->count = -1;
    timer->SetTimeOut(0.0f);
    return timer;
}

std::shared_ptr<Timer> TimeManager::CreateLoops(engine::Component* owner, bool useFixedUpdate) {
    return CreateLoops(ObjectOf(owner), useFixedUpdate);
}

std::shared_ptr<Timer> TimeManager::CreateLoops(engine::Component* owner) {
    auto timer = CreateLoops(ObjectOf(owner), false);
    // The same timer sits in both lists. Frame and physics passes have different numbers, so being
    // handled in one does not make the other skip it.
    _listFixedUpdateTimers.push_back(timer);
    return timer;
}

void TimeManager::PauseAllTimers() {
    // The size is read again at each step because OnPause may change the list. A timer in both
    // lists is met twice, and the second Pause returns at once.
    for (size_t i = 0; i < _listUpdateTimers.size(); ++i) _listUpdateTimers[i]->Pause();
    for (size_t i = 0; i < _listFixedUpdateTimers.size(); ++i) _listFixedUpdateTimers[i]->Pause();
}

void TimeManager::ResumeAllTimers() {
    for (size_t i = 0; i < _listUpdateTimers.size(); ++i) _listUpdateTimers[i]->Resume();
    for (size_t i = 0; i < _listFixedUpdateTimers.size(); ++i) _listFixedUpdateTimers[i]->Resume();
}

void TimeManager::RemoveTimer(const std::shared_ptr<Timer>& timer) {
    const auto holds = [&](const TimerList& list) { return std::find(list.begin(), list.end(), timer) != list.end(); };
    if (!timer || (!holds(_listUpdateTimers) && !holds(_listFixedUpdateTimers))) return;
    // The argument may refer to an entry of the very list being erased from, so a copy of the
    // pointer keeps the timer alive and the comparison valid.
    const std::shared_ptr<Timer> keep = timer;
    keep->Dispose();
    // Dispose normally has the lists tidied already, but not when a tidying is under way and its
    // guard turns the nested call back.
    std::erase(_listUpdateTimers, keep);
    std::erase(_listFixedUpdateTimers, keep);
}

void TimeManager::UpdateListTimer() {
    // Dispose calls back into here; the outer call finishes the job.
    if (_updatingLists) return;
    _updatingLists = true;
    for (const TimerList* list : {&_listUpdateTimers, &_listFixedUpdateTimers}) {
        for (const auto& timer : *list) {
            // Only collected here: OnCompleted may append timers, which would invalidate the
            // iterators of this loop.
            if (!timer->isTimeOut && Finished(*timer)) _disposing.push_back(timer);
        }
    }
    for (size_t i = 0; i < _disposing.size(); ++i) {
        // Tested again because the OnCompleted of an earlier entry may have disposed this one.
        if (!_disposing[i]->isTimeOut) _disposing[i]->Dispose();
    }
    _disposing.clear();
    std::erase_if(_listUpdateTimers, [](const auto& timer) { return Finished(*timer); });
    std::erase_if(_listFixedUpdateTimers, [](const auto& timer) { return Finished(*timer); });
    _updatingLists = false;
}

void TimeManager::ClearAllTimers() {
    // Taken out first, so the disposals' own tidying sees empty lists.
    TimerList frame = std::move(_listUpdateTimers);
    TimerList fixed = std::move(_listFixedUpdateTimers);
    _listUpdateTimers.clear();
    _listFixedUpdateTimers.clear();
    for (const auto& timer : frame) timer->Dispose();
    // A timer from both lists is disposed twice, but its OnCompleted was emptied the first time.
    // Timers created by these callbacks go into the fresh lists and stay.
    for (const auto& timer : fixed) timer->Dispose();
}

// A new WorldTimeAPI starts from the device's local clock, so this makes no request.
TimeFormats::LocalDateTime TimeManager::GetRealTimeWorld() { return WorldTimeAPI().GetCurrentDateTime(); }

void TimeManager::Update() { RunPass(_listUpdateTimers, false); }

void TimeManager::FixedUpdate() { RunPass(_listFixedUpdateTimers, true); }

void TimeManager::RunPass(TimerList& list, bool fixedClock) {
    const std::uint64_t pass = ++_pass;
    for (size_t position = list.size(); position > 0;) {
        --position;
        // With five timers and position 3 just handled, an end that leaves two entries makes the
        // next position 2, which is pulled back to 1.
        if (position >= list.size()) position = list.size() - 1;  // the list shrank under the walk
        // Held for the call: its own end may drop it from the list.
        const std::shared_ptr<Timer> timer = list[position];
        // Removing lower entries slides handled timers down into positions still to be visited.
        if (timer->handledInPass == pass) continue;
        timer->handledInPass = pass;
        if (fixedClock) {
            timer->FixedUpdate();
        } else {
            timer->Update();
        }
        // With no entries left, size() - 1 above would wrap around to a huge index.
        if (list.empty()) break;
    }
}

} // namespace Kivo
