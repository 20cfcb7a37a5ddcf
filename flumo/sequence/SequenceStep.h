/*
 * Keeps a step in one flat record: its kind, its kind of target, a task mask per animatable target
 * kind, and a start and end for the properties the masks can name. Masks are put together with
 * operator| and tested with HasFlag. Read fills the values and calls Init; code that changes the
 * ease type or power by hand has to call Init itself, since EaseFunction is a stored result.
 */
#pragma once

#include <string>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/events/UIEvent.h"
#include "flumo/core/Ease.h"

namespace engine {
class JsonFields;
}

namespace Flumo {

// Which properties a rich-text step animates (bit flags).
enum class RichTextTask { None = 0, Color = 1, MaxVisibleCharacters = 2 };

// One entry of a step sequence: it animates properties of a target, waits,
// switches an object on or off, or fires an event list. The value fields
// come from data (Read); the references (TargetComp, Target, Event) are
// wired by the code that builds the screen.
struct SequenceStep {
    enum class Type { Animation = 0, Wait = 1, SetActive = 2, InvokeEvent = 3 };
    enum class ObjectType {
        Automatic = 0,
        RectTransform = 1,
        Transform = 2,
        Image = 3,
        CanvasGroup = 4,
        Camera = 5,
        RichText = 6,
        DynamicEvent = 7
    };
    // Kept with each animated value; nothing reads it while playing.
    enum class State { Before = 0, During = 1, After = 2 };
    // Powers of two, so that each property has its own bit in a mask; the next free one is 128.
    enum class RtTask {
        None = 0,
        AnchoredPosition = 1,
        LocalScale = 2,
        LocalEulerAngles = 4,
        SizeDelta = 8,
        AnchorMin = 16,
        AnchorMax = 32,
        Pivot = 64
    };
    enum class TransTask { None = 0, LocalPosition = 1, LocalScale = 2, LocalEulerAngles = 4 };
    enum class ImgTask { None = 0, Color = 1, FillAmount = 2 };
    enum class CgTask { None = 0, Alpha = 1 };
    enum class CamTask { None = 0, BackgroundColor = 1, OrthographicSize = 2 };

    std::string AtTime;
    float StartTime = 0.0f;
    bool TriggerStart = false;
    bool TriggerEnd = false;
    float PropertyRectHeight = 0.0f;
    float PropertyRectY = 0.0f;
    Type SequenceType = Type::Animation;
    Ease::Type EaseType = Ease::Type::Out;
    Ease::Power EasePower = Ease::Power::Quart;
    ObjectType TargetType = ObjectType::Automatic;
    engine::Ref<engine::Component> TargetComp;
    // In seconds when handed to PropertyTask, which writes the end value at once for zero or less.
    float Duration = 0.5f;
    // Not filled by Read either, so it has to be wired in code like Event.
    engine::UIEvent<float> EventDynamic;
    bool IsUnfolded = true;
    bool IsDone = false;
    engine::Ref<engine::GameObject> Target;
    bool IsActivating = true;
    std::string SceneToLoad;
    engine::UIEvent<> Event;

    // Each task mask in this struct starts with one property on, so a step that leaves a mask
    // alone does not hold None; None has to be set explicitly.
    RtTask TargetRtTask = RtTask::AnchoredPosition;
    State AnchoredPositionState = State::Before;
    engine::Vector3 AnchoredPositionStart;
    engine::Vector3 AnchoredPositionEnd;
    State LocalScaleState = State::Before;
    engine::Vector3 LocalScaleStart;
    engine::Vector3 LocalScaleEnd;
    State LocalEulerAnglesState = State::Before;
    engine::Vector3 LocalEulerAnglesStart;
    engine::Vector3 LocalEulerAnglesEnd;
    State SizeDeltaState = State::Before;
    engine::Vector3 SizeDeltaStart;
    engine::Vector3 SizeDeltaEnd;
    State AnchorMinState = State::Before;
    engine::Vector3 AnchorMinStart;
    engine::Vector3 AnchorMinEnd;
    State AnchorMaxState = State::Before;
    engine::Vector3 AnchorMaxStart;
    engine::Vector3 AnchorMaxEnd;
    State PivotState = State::Before;
    engine::Vector3 PivotStart;
    engine::Vector3 PivotEnd;

    State TransState = State::Before;
    TransTask TargetTransTask = TransTask::LocalPosition;
    State LocalPositionState = State::Before;
    engine::Vector3 LocalPositionStart;
    engine::Vector3 LocalPositionEnd;

    State ImgState = State::Before;
    ImgTask TargetImgTask = ImgTask::Color;
    State ColorState = State::Before;
    // The defaults are zero in all four components, alpha included, so a colour that is meant to
    // be visible needs its alpha given too.
    engine::Color ColorStart = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    engine::Color ColorEnd = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    State FillAmountState = State::Before;
    float FillAmountStart = 0.0f;
    float FillAmountEnd = 0.0f;

    CgTask TargetCgTask = CgTask::Alpha;
    State AlphaState = State::Before;
    float AlphaStart = 0.0f;
    float AlphaEnd = 0.0f;

    CamTask TargetCamTask = CamTask::BackgroundColor;
    State BackgroundColorState = State::Before;
    engine::Color BackgroundColorStart = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    engine::Color BackgroundColorEnd = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    State OrthographicSizeState = State::Before;
    float OrthographicSizeStart = 0.0f;
    float OrthographicSizeEnd = 0.0f;

    RichTextTask TargetRichTextTask = RichTextTask::Color;
    State RichTextColorState = State::Before;
    engine::Color RichTextColorStart = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    engine::Color RichTextColorEnd = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    State MaxVisibleCharactersState = State::Before;
    // If these go through PropertyTask as int, the eased float loses its fraction on the write: 0
    // to 10 at an eased 0.59 is 5.9 and is written as 5.
    int MaxVisibleCharactersStart = 0;
    int MaxVisibleCharactersEnd = 0;

    // Named after the default Out and Quart, so a step built in code has a callable curve even
    // before Init runs.
    Ease::Function EaseFunction = &Ease::OutQuart;

    // Resolves EaseFunction from EaseType and EasePower.
    void Init();

    // Reads the value fields by their names; enums and flags by member name.
    void Read(const engine::JsonFields& fields);

    // True when the two share at least one bit: 3 against 2 gives true, 3 against 4 false. None as
    // the flag gives false for every mask, and a combined flag needs only one of its bits to
    // match.
    template <class E>
    static bool HasFlag(E flags, E flag) {
        using U = std::underlying_type_t<E>;
        return (static_cast<U>(flags) & static_cast<U>(flag)) != 0;
    }
};

// Combines task flags in code: RtTask::AnchoredPosition | RtTask::LocalScale.
template <class E>
concept SequenceFlags = std::is_same_v<E, SequenceStep::RtTask> || std::is_same_v<E, SequenceStep::TransTask> ||
                        std::is_same_v<E, SequenceStep::ImgTask> || std::is_same_v<E, SequenceStep::CgTask> ||
                        std::is_same_v<E, SequenceStep::CamTask> || std::is_same_v<E, RichTextTask>;

// The concept limits this to the six mask enums, so combining two Type values with it does not
// compile. A new mask enum must be added to SequenceFlags first.
template <SequenceFlags E>
constexpr E operator|(E a, E b) {
    using U = std::underlying_type_t<E>;
    return static_cast<E>(static_cast<U>(a) | static_cast<U>(b));
}

} // namespace Flumo
