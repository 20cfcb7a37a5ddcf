#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/text/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// One laid-out character. Positions are in the label's local space (origin
// at the pivot, y up). For a character with a glyph the four corners are the
// glyph's bitmap box; for a space or a control character they span its
// advance from the descender to the ascender.
struct CharacterInfo {
    char32_t character = 0;
    int index = 0;          // position in the source text, in code points
    bool isVisible = false; // drawn: has a glyph, is within maxVisibleCharacters and not truncated
    // First of the character's four vertices in its material's vertex array.
    // Characters with a glyph own four vertices whether drawn or not (hidden
    // ones are collapsed onto their bottom-left corner); a space or control
    // character owns none and holds the index the next glyph of its material takes.
    int vertexIndex = 0;
    int materialReferenceIndex = 0;
    int lineNumber = 0;
    Vector3 bottomLeft;
    Vector3 topLeft;
    Vector3 topRight;
    Vector3 bottomRight;
    Color32 color;
    float pointSize = 0.0f;
    float scale = 1.0f;      // pointSize relative to the label's font size
    float origin = 0.0f;     // pen x where the character starts
    float xAdvance = 0.0f;   // pen x after the character
    float baseLine = 0.0f;
    float ascender = 0.0f;   // y of the character's ascender line
    float descender = 0.0f;  // y of the character's descender line
    int linkIndex = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    bool hasGlyph = false;   // owns four vertices
};

struct LinkInfo {
    std::string linkId;
    int linkTextfirstCharacterIndex = 0;
    int linkTextLength = 0;
};

struct LineInfo {
    int firstCharacterIndex = 0;
    int lastCharacterIndex = -1;  // -1 on an empty last line
    int characterCount = 0;
    int visibleCharacterCount = 0;
    float baseline = 0.0f;   // y of the baseline
    float ascender = 0.0f;   // y of the highest ascender on the line
    float descender = 0.0f;  // y of the lowest descender on the line
    float lineHeight = 0.0f;
    float width = 0.0f;      // advance width, trailing spaces not counted
    float left = 0.0f;       // x where the line starts after alignment
};

// One material's geometry: a quad per glyph, corners in the order
// bottom-left, top-left, top-right, bottom-right; triangles 0-1-2 and 2-3-0.
// uvs0 give each corner's place in the glyph's own bitmap (0..1, v up).
struct MeshInfo {
    std::shared_ptr<Font> font;
    std::vector<Vector3> vertices;
    std::vector<Color32> colors32;
    std::vector<Vector2> uvs0;
    std::vector<int> triangles;
    int vertexCount = 0;
};

struct TextInfo {
    int characterCount = 0;
    std::vector<CharacterInfo> characterInfo;
    int linkCount = 0;
    std::vector<LinkInfo> linkInfo;
    int lineCount = 0;
    std::vector<LineInfo> lineInfo;
    // Material 0 is the regular face; material 1 the bold face, present only
    // when the text has bold characters and a bold face was available.
    int materialCount = 0;
    std::vector<MeshInfo> meshInfo;
    float fontSize = 0.0f;   // the size used, after best fit
};

} // namespace engine
