#pragma once

// The console lines of the motion components, kept verbatim in one place.
namespace Flumo::Texts {

inline constexpr const char* kTotalDuration = "TotalDuration: {0}";
inline constexpr const char* kSpriteIsNull = "Sprite is null";
inline constexpr const char* kImageTypeNotFilled = "Image type is not filled";
inline constexpr const char* kMultipleGraphicProvider = "Found multiple GraphicProvider entering color mixing mode!";
inline constexpr const char* kTextIsNull = "Text is null";
inline constexpr const char* kPathPointsNotDefined = "Path points are not defined!";

} // namespace Flumo::Texts
