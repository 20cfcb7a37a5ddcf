#pragma once

// Link identifiers that the per-character text effects look for in a label's
// markup, kept verbatim in one place, and the text effects' console lines.
namespace Flumo::Texts {

inline constexpr const char* kScaleLinkId = "scale";
inline constexpr const char* kWaveLinkId = "wave";
inline constexpr const char* kShakeLinkId = "shake";

// Our own line for a speech bubble given nothing it can write to.
inline constexpr const char* kBubbleTextAreaNotALabel =
    "SpeechBubble: the text area is neither a text nor a rich-text label; nothing is written.";

} // namespace Flumo::Texts
