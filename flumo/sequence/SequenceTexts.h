#pragma once

// The console lines of the sequence player, kept verbatim in one place.
namespace Flumo::SequenceTexts {

// Followed by the step's start time in default float text, then "s".
inline constexpr const char* kMissingTargetPrefix = "Please assign Target for Sequence at ";
inline constexpr const char* kMissingTargetSuffix = "s";
// "Sequence at 1.5s: target has no Image, its animation is skipped"
inline constexpr const char* kMissingComponentPrefix = "Sequence at ";
inline constexpr const char* kMissingComponentMiddle = "s: target has no ";
inline constexpr const char* kMissingComponentSuffix = ", its animation is skipped";

} // namespace Flumo::SequenceTexts
