#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/text/Font.h"
#include "engine/text/TextInfo.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIVertex.h"

namespace engine {

enum class TextLineAlignment { Left = 0, Center = 1, Right = 2 };

// Plain text in the world: unwrapped lines placed around the object's
// origin by the anchor. The mesh is in local space: text units (font
// pixels) times characterSize times 0.1, so a 10 pixel font with
// characterSize 1 is one unit tall per line. Built on first use after a change.
class TextMesh : public Behaviour {
    ENGINE_OBJECT(TextMesh, Behaviour, "engine", 0)

public:
    TextMesh() = default;
    TextMesh(const TextMesh& other);

    const std::string& text() const { return _text; }
    void SetText(std::string_view value);
    // 0 means the default of 13.
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size);
    float characterSize() const { return _characterSize; }
    void SetCharacterSize(float size);
    Color color() const { return _color; }
    void SetColor(Color value);
    TextAnchor anchor() const { return _anchor; }
    void SetAnchor(TextAnchor anchor);
    TextLineAlignment alignment() const { return _alignment; }
    void SetAlignment(TextLineAlignment alignment);
    float lineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing);
    bool richText() const { return _richText; }
    void SetRichText(bool value);
    std::shared_ptr<Font> font() const { return _font; }
    void SetFont(std::shared_ptr<Font> font);

    const TextInfo& textInfo() const;
    const UIMesh& mesh() const;

private:
    void Build() const;

    std::string _text;
    int _fontSize = 0;
    float _characterSize = 1.0f;
    Color _color = Color::white;
    TextAnchor _anchor = TextAnchor::UpperLeft;
    TextLineAlignment _alignment = TextLineAlignment::Left;
    float _lineSpacing = 1.0f;
    bool _richText = true;
    std::shared_ptr<Font> _font;

    mutable bool _dirty = true;
    mutable TextInfo _textInfo;
    mutable UIMesh _mesh;
};

} // namespace engine
