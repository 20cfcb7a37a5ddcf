/*
 * Registers the step enums under text names and fills a SequenceStep from JSON fields. The
 * file-scope registrations tie enumerators to the names data uses for them, and Read relies on
 * those names when it calls ReadEnum. Read copies the value fields into the step and finishes with
 * Init, which turns the ease type and power into the function pointer kept in EaseFunction. Object
 * references and events are not touched here, so a step that needs them is complete only once
 * other code has set them.
 */
#include "flumo/sequence/SequenceStep.h"

#include "engine/assets/JsonFields.h"
#include "engine/core/EnumRegistry.h"

// RichTextTask is declared outside SequenceStep, so its registered name carries no SequenceStep
// prefix, unlike the ones below. It is registered as flags because its values are single bits:
// Color 1 and MaxVisibleCharacters 2 combine to 3.
ENGINE_FLAGS_ENUM(Flumo::RichTextTask, "RichTextTask", "Flumo",
                  {{"None", Flumo::RichTextTask::None},
                   {"Color", Flumo::RichTextTask::Color},
                   {"MaxVisibleCharacters", Flumo::RichTextTask::MaxVisibleCharacters}});
// A step has exactly one of these, hence the plain enum form. An enumerator added to the header
// needs an entry here as well, or data has no name for it.
ENGINE_ENUM(Flumo::SequenceStep::Type, "SequenceStep.Type", "Flumo",
            {{"Animation", Flumo::SequenceStep::Type::Animation},
             {"Wait", Flumo::SequenceStep::Type::Wait},
             {"SetActive", Flumo::SequenceStep::Type::SetActive},
             {"InvokeEvent", Flumo::SequenceStep::Type::InvokeEvent}});
// A single choice, not a mask. The kinds from RectTransform to RichText each have a task mask in
// the step; Automatic and DynamicEvent have none of their own.
ENGINE_ENUM(Flumo::SequenceStep::ObjectType, "SequenceStep.ObjectType", "Flumo",
            {{"Automatic", Flumo::SequenceStep::ObjectType::Automatic},
             {"RectTransform", Flumo::SequenceStep::ObjectType::RectTransform},
             {"Transform", Flumo::SequenceStep::ObjectType::Transform},
             {"Image", Flumo::SequenceStep::ObjectType::Image},
             {"CanvasGroup", Flumo::SequenceStep::ObjectType::CanvasGroup},
             {"Camera", Flumo::SequenceStep::ObjectType::Camera},
             {"RichText", Flumo::SequenceStep::ObjectType::RichText},
             {"DynamicEvent", Flumo::SequenceStep::ObjectType::DynamicEvent}});
ENGINE_ENUM(Flumo::SequenceStep::State, "SequenceStep.State", "Flumo",
            {{"Before", Flumo::SequenceStep::State::Before},
             {"During", Flumo::SequenceStep::State::During},
             {"After", Flumo::SequenceStep::State::After}});
// Bit values let one step select several properties: AnchoredPosition 1 with SizeDelta 8 is stored
// as 9.
ENGINE_FLAGS_ENUM(Flumo::SequenceStep::RtTask, "SequenceStep.RtTask", "Flumo",
                  {{"None", Flumo::SequenceStep::RtTask::None},
                   {"AnchoredPosition", Flumo::SequenceStep::RtTask::AnchoredPosition},
                   {"LocalScale", Flumo::SequenceStep::RtTask::LocalScale},
                   {"LocalEulerAngles", Flumo::SequenceStep::RtTask::LocalEulerAngles},
                   {"SizeDelta", Flumo::SequenceStep::RtTask::SizeDelta},
                   {"AnchorMin", Flumo::SequenceStep::RtTask::AnchorMin},
                   {"AnchorMax", Flumo::SequenceStep::RtTask::AnchorMax},
                   {"Pivot", Flumo::SequenceStep::RtTask::Pivot}});
// LocalScale and LocalEulerAngles have the same bits as in RtTask, but 1 means LocalPosition here
// and AnchoredPosition there, so a mask must not be carried from one enum to the other.
ENGINE_FLAGS_ENUM(Flumo::SequenceStep::TransTask, "SequenceStep.TransTask", "Flumo",
                  {{"None", Flumo::SequenceStep::TransTask::None},
                   {"LocalPosition", Flumo::SequenceStep::TransTask::LocalPosition},
                   {"LocalScale", Flumo::SequenceStep::TransTask::LocalScale},
                   {"LocalEulerAngles", Flumo::SequenceStep::TransTask::LocalEulerAngles}});
ENGINE_FLAGS_ENUM(Flumo::SequenceStep::ImgTask, "SequenceStep.ImgTask", "Flumo",
                  {{"None", Flumo::SequenceStep::ImgTask::None},
                   {"Color", Flumo::SequenceStep::ImgTask::Color},
                   {"FillAmount", Flumo::SequenceStep::ImgTask::FillAmount}});
ENGINE_FLAGS_ENUM(Flumo::SequenceStep::CgTask, "SequenceStep.CgTask", "Flumo",
                  {{"None", Flumo::SequenceStep::CgTask::None}, {"Alpha", Flumo::SequenceStep::CgTask::Alpha}});
ENGINE_FLAGS_ENUM(Flumo::SequenceStep::CamTask, "SequenceStep.CamTask", "Flumo",
                  {{"None", Flumo::SequenceStep::CamTask::None},
                   {"BackgroundColor", Flumo::SequenceStep::CamTask::BackgroundColor},
                   {"OrthographicSize", Flumo::SequenceStep::CamTask::OrthographicSize}});

namespace Flumo {

// Must run again after a change to EaseType or EasePower, because EaseFunction holds the earlier
// result and does not follow them.
void SequenceStep::Init() { EaseFunction = Ease::GetEase(EaseType, EasePower); }

// Each key equals its member's name. Renaming a key alone cuts the member off from data stored
// under the old one.
void SequenceStep::Read(const engine::JsonFields& fields) {
    fields.Read("AtTime", AtTime);
    fields.Read("StartTime", StartTime);
    fields.Read("TriggerStart", TriggerStart);
    fields.Read("TriggerEnd", TriggerEnd);
    fields.Read("PropertyRectHeight", PropertyRectHeight);
    fields.Read("PropertyRectY", PropertyRectY);
    fields.ReadEnum("SequenceType", SequenceType);
    // This and EasePower are the inputs of Init, so both have to be read before the call at the
    // end.
    fields.ReadEnum("EaseType", EaseType);
    fields.ReadEnum("EasePower", EasePower);
    fields.ReadEnum("TargetType", TargetType);
    fields.Read("Duration", Duration);
    fields.Read("IsUnfolded", IsUnfolded);
    fields.Read("IsDone", IsDone);
    fields.Read("IsActivating", IsActivating);
    fields.Read("SceneToLoad", SceneToLoad);

    fields.ReadEnum("TargetRtTask", TargetRtTask);
    fields.ReadEnum("AnchoredPositionState", AnchoredPositionState);
    fields.Read("AnchoredPositionStart", AnchoredPositionStart);
    fields.Read("AnchoredPositionEnd", AnchoredPositionEnd);
    // These and the LocalEulerAngles fields are the step's only values by those names: TransTask
    // has flags called the same, but the transform block below reads no separate pairs for them.
    fields.ReadEnum("LocalScaleState", LocalScaleState);
    fields.Read("LocalScaleStart", LocalScaleStart);
    fields.Read("LocalScaleEnd", LocalScaleEnd);
    fields.ReadEnum("LocalEulerAnglesState", LocalEulerAnglesState);
    fields.Read("LocalEulerAnglesStart", LocalEulerAnglesStart);
    fields.Read("LocalEulerAnglesEnd", LocalEulerAnglesEnd);
    fields.ReadEnum("SizeDeltaState", SizeDeltaState);
    fields.Read("SizeDeltaStart", SizeDeltaStart);
    fields.Read("SizeDeltaEnd", SizeDeltaEnd);
    fields.ReadEnum("AnchorMinState", AnchorMinState);
    fields.Read("AnchorMinStart", AnchorMinStart);
    fields.Read("AnchorMinEnd", AnchorMinEnd);
    fields.ReadEnum("AnchorMaxState", AnchorMaxState);
    fields.Read("AnchorMaxStart", AnchorMaxStart);
    fields.Read("AnchorMaxEnd", AnchorMaxEnd);
    fields.ReadEnum("PivotState", PivotState);
    fields.Read("PivotStart", PivotStart);
    fields.Read("PivotEnd", PivotEnd);

    fields.ReadEnum("TransState", TransState);
    fields.ReadEnum("TargetTransTask", TargetTransTask);
    fields.ReadEnum("LocalPositionState", LocalPositionState);
    fields.Read("LocalPositionStart", LocalPositionStart);
    fields.Read("LocalPositionEnd", LocalPositionEnd);

    fields.ReadEnum("ImgState", ImgState);
    fields.ReadEnum("TargetImgTask", TargetImgTask);
    fields.ReadEnum("ColorState", ColorState);
    fields.Read("ColorStart", ColorStart);
    fields.Read("ColorEnd", ColorEnd);
    fields.ReadEnum("FillAmountState", FillAmountState);
    fields.Read("FillAmountStart", FillAmountStart);
    fields.Read("FillAmountEnd", FillAmountEnd);

    fields.ReadEnum("TargetCgTask", TargetCgTask);
    fields.ReadEnum("AlphaState", AlphaState);
    fields.Read("AlphaStart", AlphaStart);
    fields.Read("AlphaEnd", AlphaEnd);

    fields.ReadEnum("TargetCamTask", TargetCamTask);
    fields.ReadEnum("BackgroundColorState", BackgroundColorState);
    fields.Read("BackgroundColorStart", BackgroundColorStart);
    fields.Read("BackgroundColorEnd", BackgroundColorEnd);
    fields.ReadEnum("OrthographicSizeState", OrthographicSizeState);
    fields.Read("OrthographicSizeStart", OrthographicSizeStart);
    fields.Read("OrthographicSizeEnd", OrthographicSizeEnd);

    fields.ReadEnum("TargetRichTextTask", TargetRichTextTask);
    // The prefix keeps these apart from ColorState, ColorStart and ColorEnd, which belong to the
    // image block.
    fields.ReadEnum("RichTextColorState", RichTextColorState);
    fields.Read("RichTextColorStart", RichTextColorStart);
    fields.Read("RichTextColorEnd", RichTextColorEnd);
    fields.ReadEnum("MaxVisibleCharactersState", MaxVisibleCharactersState);
    fields.Read("MaxVisibleCharactersStart", MaxVisibleCharactersStart);
    fields.Read("MaxVisibleCharactersEnd", MaxVisibleCharactersEnd);

    // Has to stay last: called before EaseType and EasePower are read, it would resolve the curve
    // from their previous values, which are Out and Quart in a new step.
    Init();
}

} // namespace Flumo
