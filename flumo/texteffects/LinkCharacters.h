#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/text/TextInfo.h"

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

} // namespace Flumo::TextEffects
