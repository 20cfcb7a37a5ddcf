#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/Transient.h"
#include "flumo/sequence/SequenceStep.h"

namespace engine {
class JsonFields;
class Camera;
class CanvasGroup;
class Image;
class RectTransform;
class RichTextLabel;
class Transform;
} // namespace engine

namespace Flumo {

// Plays a list of steps on the objects of a screen. Steps run in list order
// and only waits take time, so the list is a timeline built from waits; the
// property animations a step starts run on beside the steps after it. Waits
// and timed callbacks count real seconds, property animations the scaled
// clock, so a time scale of 0 holds the values while the timeline goes on.
class AnimationUI : public engine::Behaviour {
    ENGINE_OBJECT(AnimationUI, engine::Behaviour, "Flumo", 0)

public:
    AnimationUI() = default;
    AnimationUI(const AnimationUI& other) = default;

    // Configured length of the sequence; informational only.
    float TotalDuration = 0.0f;
    std::vector<SequenceStep> AnimationSequence;
    // Play forwards whenever the component is enabled.
    bool PlayOnStart = false;
    // Called at the end of every run that walks through all its steps.
    std::function<void()> OnAnimationEnded;

    // Stops what runs and plays the steps forwards (or back to front, each
    // animation from its end value to its start value and each activation
    // inverted). The configured order of the steps is never changed.
    void Play();
    void PlayReversed();
    // Ends the runs and their property animations where they are; timed
    // callbacks already waiting still fire.
    void Stop();
    // Registers a one-shot callback fired `time` real seconds after the next
    // run starts; a run that reaches its end drops the callbacks it started.
    AnimationUI* AddFunctionAt(float time, std::function<void()> func);

    // Reads TotalDuration, PlayOnStart and the steps (AnimationSequence) of a
    // data file; targets are wired afterwards by the builder.
    void Read(const engine::JsonFields& fields);

    const std::vector<std::function<void()>>& atTimeEvents() const { return _atTimeEvents.get(); }
    const std::vector<float>& atTimes() const { return _atTimes.get(); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void InitializeSequences();
    void StartRun(bool reversed);
    engine::Routine PlayAnimation();
    engine::Routine PlayReversedAnimation();
    engine::Routine RunSteps(bool reversed);
    engine::Routine AtTimeEvent(std::function<void()> callback, float time);
    void RunStep(SequenceStep& step, bool reversed);
    void StartTasks(const SequenceStep& step, bool reversed);
    void Track(engine::RoutineHandle handle);
    void RemoveTimedCallbacks(const std::vector<uint64_t>& ids);
    template <class T>
    T* RequireComponent(const SequenceStep& step, engine::GameObject& object, const char* typeName);

    static engine::Routine TaskAnchoredPosition(engine::RectTransform* target, engine::Vector3 start,
                                                engine::Vector3 end, float duration, Ease::Function easeFunction);
    static engine::Routine TaskLocalScale(engine::RectTransform* target, engine::Vector3 start, engine::Vector3 end,
                                          float duration, Ease::Function easeFunction);
    static engine::Routine TaskLocalEulerAngles(engine::RectTransform* target, engine::Vector3 start,
                                                engine::Vector3 end, float duration, Ease::Function easeFunction);
    static engine::Routine TaskAnchorMax(engine::RectTransform* target, engine::Vector3 start, engine::Vector3 end,
                                         float duration, Ease::Function easeFunction);
    static engine::Routine TaskAnchorMin(engine::RectTransform* target, engine::Vector3 start, engine::Vector3 end,
                                         float duration, Ease::Function easeFunction);
    static engine::Routine TaskSizeDelta(engine::RectTransform* target, engine::Vector3 start, engine::Vector3 end,
                                         float duration, Ease::Function easeFunction);
    static engine::Routine TaskPivot(engine::RectTransform* target, engine::Vector3 start, engine::Vector3 end,
                                     float duration, Ease::Function easeFunction);
    static engine::Routine TaskLocalPosition(engine::Transform* target, engine::Vector3 start, engine::Vector3 end,
                                             float duration, Ease::Function easeFunction);
    static engine::Routine TaskLocalScale(engine::Transform* target, engine::Vector3 start, engine::Vector3 end,
                                          float duration, Ease::Function easeFunction);
    static engine::Routine TaskLocalEulerAngles(engine::Transform* target, engine::Vector3 start, engine::Vector3 end,
                                                float duration, Ease::Function easeFunction);
    static engine::Routine TaskColor(engine::Image* target, engine::Color start, engine::Color end, float duration,
                                     Ease::Function easeFunction);
    static engine::Routine TaskFillAmount(engine::Image* target, float start, float end, float duration,
                                          Ease::Function easeFunction);
    static engine::Routine TaskAlpha(engine::CanvasGroup* target, float start, float end, float duration,
                                     Ease::Function easeFunction);
    static engine::Routine TaskBackgroundColor(engine::Camera* target, engine::Color start, engine::Color end,
                                               float duration, Ease::Function easeFunction);
    static engine::Routine TaskOrthographicSize(engine::Camera* target, float start, float end, float duration,
                                                Ease::Function easeFunction);
    static engine::Routine TaskRichTextColor(engine::RichTextLabel* target, engine::Color start, engine::Color end,
                                             float duration, Ease::Function easeFunction);
    static engine::Routine TaskMaxVisibleCharacters(engine::RichTextLabel* target, float start, float end,
                                                    float duration, Ease::Function easeFunction);

    engine::Transient<bool> _isSequencesInitialized;
    // Handles of the runs and of the property animations they started.
    engine::Transient<std::vector<engine::RoutineHandle>> _routines;
    // Timed callbacks: the same index in each list is one entry; the ids let a
    // run drop exactly the entries it started, whatever was added meanwhile.
    engine::Transient<std::vector<std::function<void()>>> _atTimeEvents;
    engine::Transient<std::vector<float>> _atTimes;
    engine::Transient<std::vector<uint64_t>> _atTimeIds;
    engine::Transient<uint64_t> _nextAtTimeId;
};

} // namespace Flumo
