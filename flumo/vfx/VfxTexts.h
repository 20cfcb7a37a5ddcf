#pragma once

// The console lines of the visual effect components, kept verbatim in one place.
namespace Flumo::VfxTexts {

inline constexpr const char* kNoCompatibleRenderer = "DissolveControl: No compatible renderer found on the GameObject.";

} // namespace Flumo::VfxTexts
