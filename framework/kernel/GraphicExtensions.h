#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {
class CanvasGroup;
class Image;
class Material;
class Text;
class UIRichTextLabel;
}

namespace Kivo {

// Colour and alpha setters for UI graphics. To fade a colour to a value is
// to replace its alpha while red, green and blue stay.
class GraphicExtensions {
public:
    static engine::Color SetAlpha(engine::Color color, float alpha) { return {color.r, color.g, color.b, alpha}; }
    static engine::Color WithA(engine::Color color, float a) { return SetAlpha(color, a); }

    // An HTML colour text ("#RGB", "#RRGGBB", "#RGBA", "#RRGGBBAA" or a
    // colour name); anything else makes the graphic white.
    static void SetColorHex(engine::Graphic* graphic, std::string_view hex);

    template <class T>
    static T* ChangeAlpha(T* graphic, float newAlpha) {
        if (graphic) graphic->SetColor(SetAlpha(graphic->color(), newAlpha));
        return graphic;
    }

    static void SetLabelFade(engine::UIRichTextLabel* label, float value);
    static void SetTextFade(engine::UIRichTextLabel* label, float value);
    static void SetTextFade(engine::Text* text, float value);
    static void SetImageFade(engine::Image* image, float value);
    static void SetCanvasGroupFade(engine::CanvasGroup* group, float value);

    static void SetColorMaterial(engine::Material* material, std::string_view nameID, engine::Color color);
    static void SetColorMaterials(std::span<const std::shared_ptr<engine::Material>> materials, std::string_view nameID,
                                  engine::Color color);
};

} // namespace Kivo
