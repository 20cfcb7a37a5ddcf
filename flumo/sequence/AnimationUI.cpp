/*
 * Turns a step list into coroutines. Play, PlayReversed and OnEnable reach RunSteps through
 * StartRun; RunSteps suspends on wait steps and hands the others to RunStep, which switches an
 * object, fires an event or calls StartTasks to start one routine per flagged property. StartRun
 * and StartTasks both pass their handles to Track, so _routines is what lets Stop end a run
 * together with its animations. Timed callbacks take a separate path: AddFunctionAt fills three
 * parallel lists, and RunSteps starts an untracked AtTimeEvent routine for each entry.
 * InitializeSequences has to prepare the steps before a run reads them.
 */
#include "flumo/sequence/AnimationUI.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/assets/JsonFields.h"
#include "engine/base/Console.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "flumo/sequence/PropertyTask.h"
#include "flumo/sequence/SequenceTexts.h"

namespace Flumo {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// --- public operations ---

void AnimationUI::Play() {
    // The flag is set here and in PlayReversed but not in Awake, so the first explicit run calls
    // Init on the steps again and reaches steps added since Awake. Later runs skip this, so a step
    // added after that is not passed to Init here.
    if (!_isSequencesInitialized) {
        InitializeSequences();
        _isSequencesInitialized = true;
    }
    // Must come before StartRun: Stop ends whatever _routines holds, which would include the new
    // run if the two were swapped.
    Stop();
    StartRun(false);
}

void AnimationUI::PlayReversed() {
    if (!_isSequencesInitialized) {
        InitializeSequences();
        _isSequencesInitialized = true;
    }
    // Also ends a forward run in progress. The reversed tasks are then given the configured end
    // values to begin from, not the values the properties have at that moment.
    Stop();
    StartRun(true);
}

void AnimationUI::Stop() {
    // Emptying the list first leaves _routines ready for new handles, and the loop works on a
    // local vector that nothing else can change.
    const std::vector<engine::RoutineHandle> handles = std::exchange(_routines.get(), {});
    for (const engine::RoutineHandle& handle : handles) StopCoroutine(handle);
}

AnimationUI* AnimationUI::AddFunctionAt(float time, std::function<void()> func) {
    // The three pushes belong together, since RunSteps and RemoveTimedCallbacks read the lists by
    // one shared index. The id counter only grows, so a removed entry's id does not come back, and
    // returning this lets calls be chained.
    _atTimes->push_back(time);
    _atTimeEvents->push_back(std::move(func));
    _atTimeIds->push_back(++_nextAtTimeId.get());
    return this;
}

void AnimationUI::Read(const engine::JsonFields& fields) {
    // PlayOnStart is looked at in OnEnable, so reading it into a component that is already enabled
    // starts nothing until the next enable.
    fields.Read("TotalDuration", TotalDuration);
    fields.Read("PlayOnStart", PlayOnStart);
    fields.ReadObjects("AnimationSequence", AnimationSequence);
}

// --- lifecycle ---

void AnimationUI::Awake() { InitializeSequences(); }

// Unlike Play, this neither stops earlier runs nor prepares the steps; it relies on Awake having
// called InitializeSequences.
void AnimationUI::OnEnable() {
    // Recorded like any other run, so Stop and the next Play can end it.
    if (PlayOnStart) StartRun(false);
}

// --- runs ---

void AnimationUI::InitializeSequences() {
    // Iterates by reference so that Init works on the stored steps and not on copies.
    for (SequenceStep& step : AnimationSequence) step.Init();
}

// Leaves earlier runs alone, so a caller that wants a single run has to call Stop first.
void AnimationUI::StartRun(bool reversed) {
    const engine::RoutineHandle run = StartCoroutine(reversed ? PlayReversedAnimation() : PlayAnimation());
    Track(run);
}

engine::Routine AnimationUI::PlayAnimation() { return RunSteps(false); }

engine::Routine AnimationUI::PlayReversedAnimation() { return RunSteps(true); }

engine::Routine AnimationUI::RunSteps(bool reversed) {
    // The timed callbacks registered now belong to this run; the ones added
    // while it plays wait for a later run.
    const std::vector<uint64_t> startedIds = _atTimeIds.get();
    // These are copies, so the loop below is unaffected if the member lists change, and startedIds
    // still names this run's entries once the waits are over.
    const std::vector<std::function<void()>> startedEvents = _atTimeEvents.get();
    const std::vector<float> startedTimes = _atTimes.get();
    // Each callback starts counting here, at the beginning of the run, not at some step. The
    // handles are not given to Track, so with a callback at 1.5 seconds and a Stop at 1 second,
    // the callback still fires half a second later.
    for (size_t i = 0; i < startedEvents.size(); ++i) StartCoroutine(AtTimeEvent(startedEvents[i], startedTimes[i]));

    // A reverse run walks the steps back to front; the list itself is never
    // reordered, so a cut run or another run sees the configured order.
    for (size_t n = 0; n < AnimationSequence.size(); ++n) {
        // With three steps a reverse run visits 2, 1, 0. Since n stays below the size, the
        // unsigned subtraction cannot wrap.
        const size_t index = reversed ? AnimationSequence.size() - 1 - n : n;
        SequenceStep& step = AnimationSequence[index];
        if (step.SequenceType == SequenceStep::Type::Wait) {
            // The duration is copied before suspending and step is not touched after resuming,
            // because the list could be reallocated during the wait. The next round looks up its
            // step afresh.
            const float seconds = step.Duration;
            // With a wait of 0.5, an animation of 1 and a wait of 0.2, the animation starts at
            // about 0.5 and the run is over at about 0.7, while the animation still has some 0.8
            // seconds to go at normal time scale.
            co_yield engine::WaitForSecondsRealtime(seconds);
        } else {
            // Returns without waiting for what it starts, so consecutive steps with no wait
            // between them begin together.
            RunStep(step, reversed);
        }
    }

    // Signals that the steps have been walked, not that their animations are done; a closing wait
    // has to cover the last animation if the two should coincide. A callback that the handler adds
    // gets a new id and so survives the removal below.
    if (OnAnimationEnded) OnAnimationEnded();
    // Reached only by a run that gets to its end; after a Stop the entries stay registered and the
    // next run starts them again. Removing an entry does not cancel its AtTimeEvent routine, so a
    // callback timed later than the end of the run still fires.
    RemoveTimedCallbacks(startedIds);
}

// Takes the callback by value so that the coroutine frame owns a copy, which outlives the
// snapshots in RunSteps and the removal of the list entry.
engine::Routine AnimationUI::AtTimeEvent(std::function<void()> callback, float time) {
    co_yield engine::WaitForSecondsRealtime(time);
    // AddFunctionAt accepts an empty function, and calling one would throw std::bad_function_call.
    if (callback) callback();
}

void AnimationUI::RunStep(SequenceStep& step, bool reversed) {
    switch (step.SequenceType) {
    case SequenceStep::Type::Animation:
        // A missing target skips this step only, and the run goes on with the next. The test also
        // covers StartTasks, which uses TargetComp straight away.
        if (!step.TargetComp) {
            engine::Console::Log(std::string(SequenceTexts::kMissingTargetPrefix) + engine::ToText(step.StartTime) +
                                 SequenceTexts::kMissingTargetSuffix);
            return;
        }
        StartTasks(step, reversed);
        return;
    case SequenceStep::Type::SetActive:
        // A missing object is passed over without a message, unlike the missing target of an
        // animation step.
        if (engine::GameObject* target = step.Target.Get()) {
            target->SetActive(reversed ? !step.IsActivating : step.IsActivating);
        }
        return;
    case SequenceStep::Type::InvokeEvent:
        // An event has no inverse, so it fires the same way in both directions.
        step.Event.Invoke();
        return;
    // Wait steps do not get here, as RunSteps handles them itself.
    default:
        return;
    }
}

void AnimationUI::Track(engine::RoutineHandle handle) {
    std::vector<engine::RoutineHandle>& handles = _routines.get();
    // Dropping finished handles on each call keeps the list from growing with every animation a
    // long-lived component plays.
    std::erase_if(handles, [this](const engine::RoutineHandle& h) { return !IsCoroutineRunning(h); });
    handles.push_back(handle);
}

// Compacts the three lists in place and keeps the order of the remaining entries. If the ids are
// 4, 5 and 6 and the run started only 4, entry 5 moves to slot 0, entry 6 to slot 1, and the lists
// are cut to two.
void AnimationUI::RemoveTimedCallbacks(const std::vector<uint64_t>& ids) {
    std::vector<std::function<void()>>& events = _atTimeEvents.get();
    std::vector<float>& times = _atTimes.get();
    std::vector<uint64_t>& entryIds = _atTimeIds.get();
    size_t kept = 0;
    for (size_t i = 0; i < entryIds.size(); ++i) {
        if (std::find(ids.begin(), ids.end(), entryIds[i]) != ids.end()) continue;
        events[kept] = std::move(events[i]);
        times[kept] = times[i];
        entryIds[kept] = entryIds[i];
        ++kept;
    }
    // What lies beyond kept is left over from the shifting. All three lists must be cut to the
    // same length, or the shared index would no longer describe one entry.
    events.resize(kept);
    times.resize(kept);
    entryIds.resize(kept);
}

// --- property tasks of one step ---

template <class T>
T* AnimationUI::RequireComponent(const SequenceStep& step, engine::GameObject& object, const char* typeName) {
    // The result is null after the warning, so callers must test it before use. The warning
    // carries the step's StartTime to help find the step in the sequence.
    T* component = object.GetComponent<T>();
    if (!component) {
        engine::Console::LogWarning(std::string(SequenceTexts::kMissingComponentPrefix) +
                                        engine::ToText(step.StartTime) + SequenceTexts::kMissingComponentMiddle +
                                        typeName + SequenceTexts::kMissingComponentSuffix,
                                    this);
    }
    return component;
}

void AnimationUI::StartTasks(const SequenceStep& step, bool reversed) {
    // RunStep has already tested TargetComp; any other caller would have to do the same.
    engine::GameObject* object = step.TargetComp->gameObject();
    if (!object) return;
    const float duration = step.Duration;
    // Only a reference here, but each Task function takes its Ease::Function by value, so a
    // running animation does not depend on the step staying in the list.
    const Ease::Function& ease = step.EaseFunction;
    // A reverse run animates each property from its end value to its start value.
    const auto from = [reversed](const auto& start, const auto& end) { return reversed ? end : start; };
    // For AlphaStart 0 and AlphaEnd 1, a forward run passes 0 and 1, a reverse run 1 and 0. The
    // ease goes along unchanged in both cases, so a reverse run eases its own progress instead of
    // mirroring the forward motion in time.
    const auto to = [reversed](const auto& start, const auto& end) { return reversed ? start : end; };
    // Tracking each routine is what lets Stop end an animation halfway.
    const auto run = [this](engine::Routine routine) { Track(StartCoroutine(std::move(routine))); };

    // Only the flag set that belongs to TargetType is read. Each flag found in it starts its own
    // routine with the same duration and ease, so one step can move, scale and resize a target at
    // once.
    switch (step.TargetType) {
    case SequenceStep::ObjectType::RectTransform: {
        // The rect is the object's own transform seen as its derived type, so the cast gives null
        // for an object with a plain Transform.
        auto* rect = dynamic_cast<engine::RectTransform*>(object->transform());
        if (!rect) {
            // Called for its warning alone; the result is dropped and the step starts nothing.
            RequireComponent<engine::RectTransform>(step, *object, "RectTransform");
            return;
        }
        using Task = SequenceStep::RtTask;
        const Task flags = step.TargetRtTask;
        if (SequenceStep::HasFlag(flags, Task::AnchoredPosition))
            run(TaskAnchoredPosition(rect, from(step.AnchoredPositionStart, step.AnchoredPositionEnd),
                                     to(step.AnchoredPositionStart, step.AnchoredPositionEnd), duration, ease));
        if (SequenceStep::HasFlag(flags, Task::LocalEulerAngles))
            run(TaskLocalEulerAngles(rect, from(step.LocalEulerAnglesStart, step.LocalEulerAnglesEnd),
                                     to(step.LocalEulerAnglesStart, step.LocalEulerAnglesEnd), duration, ease));
        if (SequenceStep::HasFlag(flags, Task::LocalScale))
            run(TaskLocalScale(rect, from(step.LocalScaleStart, step.LocalScaleEnd),
                               to(step.LocalScaleStart, step.LocalScaleEnd), duration, ease));
        if (SequenceStep::HasFlag(flags, Task::AnchorMax))
            run(TaskAnchorMax(rect, from(step.AnchorMaxStart, step.AnchorMaxEnd),
                              to(step.AnchorMaxStart, step.AnchorMaxEnd), duration, ease));
        if (SequenceStep::HasFlag(flags, Task::AnchorMin))
            run(TaskAnchorMin(rect, from(step.AnchorMinStart, step.AnchorMinEnd),
                              to(step.AnchorMinStart, step.AnchorMinEnd), duration, ease));
        if (SequenceStep::HasFlag(flags, Task::SizeDelta))
            run(TaskSizeDelta(rect, from(step.SizeDeltaStart, step.SizeDeltaEnd),
                              to(step.SizeDeltaStart, step.SizeDeltaEnd), duration, ease));
        if (SequenceStep::HasFlag(flags, Task::Pivot))
            run(TaskPivot(rect, from(step.PivotStart, step.PivotEnd), to(step.PivotStart, step.PivotEnd), duration,
                          ease));
        return;
    }
    case SequenceStep::ObjectType::Transform: {
        // Taken from the object itself, so this case needs no component lookup and has no
        // missing-component warning.
        engine::Transform* transform = object->transform();
        using Task = SequenceStep::TransTask;
        const Task flags = step.TargetTransTask;
        if (SequenceStep::HasFlag(flags, Task::LocalPosition))
            run(TaskLocalPosition(transform, from(step.LocalPositionStart, step.LocalPositionEnd),
                                  to(step.LocalPositionStart, step.LocalPositionEnd), duration, ease));
        if (SequenceStep::HasFlag(flags, Task::LocalEulerAngles))
            run(TaskLocalEulerAngles(transform, from(step.LocalEulerAnglesStart, step.LocalEulerAnglesEnd),
                                     to(step.LocalEulerAnglesStart, step.LocalEulerAnglesEnd), duration, ease));
        if (SequenceStep::HasFlag(flags, Task::LocalScale))
            run(TaskLocalScale(transform, from(step.LocalScaleStart, step.LocalScaleEnd),
                               to(step.LocalScaleStart, step.LocalScaleEnd), duration, ease));
        return;
    }
    case SequenceStep::ObjectType::Image: {
        using Task = SequenceStep::ImgTask;
        const Task flags = step.TargetImgTask;
        // Tested before the lookup, so a step with nothing to animate does not warn about a
        // missing Image.
        if (flags == Task::None) return;
        engine::Image* image = RequireComponent<engine::Image>(step, *object, "Image");
        if (!image) return;
        if (SequenceStep::HasFlag(flags, Task::Color))
            run(TaskColor(image, from(step.ColorStart, step.ColorEnd), to(step.ColorStart, step.ColorEnd), duration,
                          ease));
        if (SequenceStep::HasFlag(flags, Task::FillAmount))
            run(TaskFillAmount(image, from(step.FillAmountStart, step.FillAmountEnd),
                               to(step.FillAmountStart, step.FillAmountEnd), duration, ease));
        return;
    }
    case SequenceStep::ObjectType::CanvasGroup: {
        // Alpha is the one flag this case looks at, so its test doubles as the check for nothing
        // to do.
        if (!SequenceStep::HasFlag(step.TargetCgTask, SequenceStep::CgTask::Alpha)) return;
        engine::CanvasGroup* group = RequireComponent<engine::CanvasGroup>(step, *object, "CanvasGroup");
        if (!group) return;
        run(TaskAlpha(group, from(step.AlphaStart, step.AlphaEnd), to(step.AlphaStart, step.AlphaEnd), duration,
                      ease));
        return;
    }
    case SequenceStep::ObjectType::Camera: {
        using Task = SequenceStep::CamTask;
        const Task flags = step.TargetCamTask;
        // As with Image, an empty flag set leaves before the lookup and its warning.
        if (flags == Task::None) return;
        engine::Camera* camera = RequireComponent<engine::Camera>(step, *object, "Camera");
        if (!camera) return;
        if (SequenceStep::HasFlag(flags, Task::BackgroundColor))
            run(TaskBackgroundColor(camera, from(step.BackgroundColorStart, step.BackgroundColorEnd),
                                    to(step.BackgroundColorStart, step.BackgroundColorEnd), duration, ease));
        if (SequenceStep::HasFlag(flags, Task::OrthographicSize))
            run(TaskOrthographicSize(camera, from(step.OrthographicSizeStart, step.OrthographicSizeEnd),
                                     to(step.OrthographicSizeStart, step.OrthographicSizeEnd), duration, ease));
        return;
    }
    case SequenceStep::ObjectType::RichText: {
        const RichTextTask flags = step.TargetRichTextTask;
        if (flags == RichTextTask::None) return;
        engine::RichTextLabel* label = RequireComponent<engine::RichTextLabel>(step, *object, "RichText");
        if (!label) return;
        if (SequenceStep::HasFlag(flags, RichTextTask::Color))
            run(TaskRichTextColor(label, from(step.RichTextColorStart, step.RichTextColorEnd),
                                  to(step.RichTextColorStart, step.RichTextColorEnd), duration, ease));
        if (SequenceStep::HasFlag(flags, RichTextTask::MaxVisibleCharacters)) {
            // Converted to float so that the count can be eased like the other values; whole
            // numbers stay exact up to 16777216.
            const auto start = static_cast<float>(step.MaxVisibleCharactersStart);
            const auto end = static_cast<float>(step.MaxVisibleCharactersEnd);
            run(TaskMaxVisibleCharacters(label, from(start, end), to(start, end), duration, ease));
        }
        return;
    }
    default:
        return;
    }
}

// --- the seventeen property tasks ---

namespace {

// Writers for the tasks: a setter taking the value as it is, or the x and y
// of a 3-vector for the two-dimensional rect properties.
template <class Target, class Value, auto Setter>
void Write(Target& target, Value value) {
    (target.*Setter)(value);
}

// The setter is a template argument, so each instantiation is a plain function whose address can
// be handed to PropertyTask without a capture. The z of the eased vector is dropped.
template <auto Setter>
void WriteXY(engine::RectTransform& rect, Vector3 value) {
    (rect.*Setter)(Vector2(value.x, value.y));
}

// Each written value is truncated toward zero (held within the int range).
void WriteMaxVisibleCharacters(engine::RichTextLabel& label, float count) {
    // Converting a float outside the int range is undefined, so the value is clamped first. The
    // upper bound is the largest float below 2147483648; 2147483647 itself has no float form and
    // would round up out of range.
    const float held = std::clamp(count, -2147483648.0f, 2147483520.0f);
    label.SetMaxVisibleCharacters(static_cast<int>(held));
}

} // namespace

// Like the tasks below, this only builds the routine; StartTasks starts it and tracks the handle.
engine::Routine AnimationUI::TaskAnchoredPosition(engine::RectTransform* target, Vector3 start, Vector3 end,
                                                  float duration, Ease::Function easeFunction) {
    return PropertyTask<engine::RectTransform, Vector3>(target, &WriteXY<&engine::RectTransform::SetAnchoredPosition>,
                                                        start, end, duration, std::move(easeFunction));
}

engine::Routine AnimationUI::TaskLocalScale(engine::RectTransform* target, Vector3 start, Vector3 end,
                                            float duration, Ease::Function easeFunction) {
    // The cast selects the Transform overload. Without it the call would resolve to this same
    // function again and recurse without end.
    return TaskLocalScale(static_cast<engine::Transform*>(target), start, end, duration, std::move(easeFunction));
}

engine::Routine AnimationUI::TaskLocalEulerAngles(engine::RectTransform* target, Vector3 start, Vector3 end,
                                                  float duration, Ease::Function easeFunction) {
    // The cast is needed for the same reason as in TaskLocalScale, and it lets both pointer types
    // share one writer.
    return TaskLocalEulerAngles(static_cast<engine::Transform*>(target), start, end, duration,
                                std::move(easeFunction));
}

engine::Routine AnimationUI::TaskAnchorMax(engine::RectTransform* target, Vector3 start, Vector3 end, float duration,
                                           Ease::Function easeFunction) {
    // The two anchors have separate flags and routines, so a step may animate one and leave the
    // other as it is.
    return PropertyTask<engine::RectTransform, Vector3>(target, &WriteXY<&engine::RectTransform::SetAnchorMax>, start,
                                                        end, duration, std::move(easeFunction));
}

engine::Routine AnimationUI::TaskAnchorMin(engine::RectTransform* target, Vector3 start, Vector3 end, float duration,
                                           Ease::Function easeFunction) {
    return PropertyTask<engine::RectTransform, Vector3>(target, &WriteXY<&engine::RectTransform::SetAnchorMin>, start,
                                                        end, duration, std::move(easeFunction));
}

engine::Routine AnimationUI::TaskSizeDelta(engine::RectTransform* target, Vector3 start, Vector3 end, float duration,
                                           Ease::Function easeFunction) {
    return PropertyTask<engine::RectTransform, Vector3>(target, &WriteXY<&engine::RectTransform::SetSizeDelta>, start,
                                                        end, duration, std::move(easeFunction));
}

engine::Routine AnimationUI::TaskPivot(engine::RectTransform* target, Vector3 start, Vector3 end, float duration,
                                       Ease::Function easeFunction) {
    return PropertyTask<engine::RectTransform, Vector3>(target, &WriteXY<&engine::RectTransform::SetPivot>, start,
                                                        end, duration, std::move(easeFunction));
}

engine::Routine AnimationUI::TaskLocalPosition(engine::Transform* target, Vector3 start, Vector3 end, float duration,
                                               Ease::Function easeFunction) {
    // Uses Write and not WriteXY, because all three components of the position reach the setter.
    return PropertyTask<engine::Transform, Vector3>(
        target, &Write<engine::Transform, Vector3, &engine::Transform::SetLocalPosition>, start, end, duration,
        std::move(easeFunction));
}

engine::Routine AnimationUI::TaskLocalScale(engine::Transform* target, Vector3 start, Vector3 end, float duration,
                                            Ease::Function easeFunction) {
    return PropertyTask<engine::Transform, Vector3>(
        target, &Write<engine::Transform, Vector3, &engine::Transform::SetLocalScale>, start, end, duration,
        std::move(easeFunction));
}

engine::Routine AnimationUI::TaskLocalEulerAngles(engine::Transform* target, Vector3 start, Vector3 end,
                                                  float duration, Ease::Function easeFunction) {
    // The angles are handed over as a plain vector, not as a rotation, so 0 and 360 count as
    // different values.
    return PropertyTask<engine::Transform, Vector3>(
        target, &Write<engine::Transform, Vector3, &engine::Transform::SetLocalEulerAngles>, start, end, duration,
        std::move(easeFunction));
}

engine::Routine AnimationUI::TaskColor(engine::Image* target, Color start, Color end, float duration,
                                       Ease::Function easeFunction) {
    // The value type appears twice and must agree: it is what PropertyTask eases and what the
    // writer passes to the setter.
    return PropertyTask<engine::Image, Color>(target, &Write<engine::Image, Color, &engine::Image::SetColor>, start,
                                              end, duration, std::move(easeFunction));
}

engine::Routine AnimationUI::TaskFillAmount(engine::Image* target, float start, float end, float duration,
                                            Ease::Function easeFunction) {
    // Nothing at this level limits the value, so the range is not enforced here when an ease such
    // as OutBack overshoots.
    return PropertyTask<engine::Image, float>(target, &Write<engine::Image, float, &engine::Image::SetFillAmount>,
                                              start, end, duration, std::move(easeFunction));
}

engine::Routine AnimationUI::TaskAlpha(engine::CanvasGroup* target, float start, float end, float duration,
                                       Ease::Function easeFunction) {
    return PropertyTask<engine::CanvasGroup, float>(
        target, &Write<engine::CanvasGroup, float, &engine::CanvasGroup::SetAlpha>, start, end, duration,
        std::move(easeFunction));
}

engine::Routine AnimationUI::TaskBackgroundColor(engine::Camera* target, Color start, Color end, float duration,
                                                 Ease::Function easeFunction) {
    return PropertyTask<engine::Camera, Color>(target, &Write<engine::Camera, Color, &engine::Camera::SetBackgroundColor>,
                                               start, end, duration, std::move(easeFunction));
}

engine::Routine AnimationUI::TaskOrthographicSize(engine::Camera* target, float start, float end, float duration,
                                                  Ease::Function easeFunction) {
    return PropertyTask<engine::Camera, float>(
        target, &Write<engine::Camera, float, &engine::Camera::SetOrthographicSize>, start, end, duration,
        std::move(easeFunction));
}

engine::Routine AnimationUI::TaskRichTextColor(engine::RichTextLabel* target, Color start, Color end, float duration,
                                               Ease::Function easeFunction) {
    return PropertyTask<engine::RichTextLabel, Color>(
        target, &Write<engine::RichTextLabel, Color, &engine::RichTextLabel::SetColor>, start, end, duration,
        std::move(easeFunction));
}

engine::Routine AnimationUI::TaskMaxVisibleCharacters(engine::RichTextLabel* target, float start, float end,
                                                      float duration, Ease::Function easeFunction) {
    // The count is eased as a float and cut to an int only when written, so on the way from 0 to
    // 10 a value of 9.9 still shows 9 characters and the tenth appears at 10.
    return PropertyTask<engine::RichTextLabel, float>(target, &WriteMaxVisibleCharacters, start, end, duration,
                                                      std::move(easeFunction));
}

} // namespace Flumo
