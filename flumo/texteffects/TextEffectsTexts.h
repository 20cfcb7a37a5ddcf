#pragma once

// Link identifiers that the per-character text effects look for in a label's
// markup, kept verbatim in one place.
namespace Flumo::Texts {

inline constexpr const char* kScaleLinkId = "scale";
inline constexpr const char* kWaveLinkId = "wave";
inline constexpr const char* kShakeLinkId = "shake";

} // namespace Flumo::Texts
