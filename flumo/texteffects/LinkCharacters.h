#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/text/TextInfo.h"
#include "engine/ui/RichTextLabel.h"

namespace Flumo::TextEffects {

// Sets the flag of every character inside a link with the given identifier.
// A link that runs past the end of the flags marks only what exists.
inline void FlagLinkCharacters(const engine::TextInfo& info, std::string_view linkId, std::vector<bool>& flags) {
    for (const engine::LinkInfo& link : info.linkInfo) {
        if (link.linkId != linkId) continue;
        for (int j = 0; j < link.linkTextLength; ++j) {
            const int position = link.linkTextfirstCharacterIndex + j;
            if (position >= 0 && static_cast<size_t>(position) < flags.size()) flags[position] = true;
        }
    }
}

// The four vertices of character i in its material's vertex array, or null
// when the character owns none (invisible, or records out of step).
inline engine::Vector3* CharacterQuad(engine::TextInfo& info, int i) {
    if (i < 0 || static_cast<size_t>(i) >= info.characterInfo.size()) return nullptr;
    const engine::CharacterInfo& ch = info.characterInfo[i];
    if (!ch.isVisible) return nullptr;
    if (ch.materialReferenceIndex < 0 || static_cast<size_t>(ch.materialReferenceIndex) >= info.meshInfo.size())
        return nullptr;
    std::vector<engine::Vector3>& vertices = info.meshInfo[ch.materialReferenceIndex].vertices;
    if (ch.vertexIndex < 0 || static_cast<size_t>(ch.vertexIndex) + 4 > vertices.size()) return nullptr;
    return &vertices[ch.vertexIndex];
}

// Number of characters that have records, never more than the records hold.
inline int CharacterCount(const engine::TextInfo& info) {
    const int records = static_cast<int>(info.characterInfo.size());
    return info.characterCount < records ? info.characterCount : records;
}

// One frame of a link effect: rebuilds the label's mesh, flags the characters
// of the link, hands each flagged character's quad (and its index) to
// `move`, then uploads the edited vertices. Nothing is uploaded for an empty
// text.
template <class Move>
void AnimateLinkQuads(engine::RichTextLabel& label, std::string_view linkId, std::vector<bool>& flags, Move&& move) {
    label.ForceMeshUpdate();
    engine::TextInfo& info = label.textInfo();
    const int count = CharacterCount(info);
    if (flags.size() < static_cast<size_t>(count)) flags.assign(count, false);
    std::fill(flags.begin(), flags.end(), false);
    FlagLinkCharacters(info, linkId, flags);
    if (count == 0) return;
    for (int i = 0; i < count; ++i) {
        if (!flags[i]) continue;
        if (engine::Vector3* quad = CharacterQuad(info, i)) move(quad, i);
    }
    label.UpdateVertexData();
}

} // namespace Flumo::TextEffects
