/*
 * Sets colour or alpha on UI graphics, texts, canvas groups and materials, and does nothing for a
 * null target. Fades of labels, texts and images read the current colour and write it back with a
 * new alpha, while a canvas group takes the value directly. Values are passed on as given, with no
 * clamping here.
 */
#include "framework/kernel/GraphicExtensions.h"

#include "engine/math/ColorUtility.h"
#include "engine/render/Material.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRichTextLabel.h"

namespace Kivo {

void GraphicExtensions::SetColorHex(engine::Graphic* graphic, std::string_view hex) {
    if (!graphic) return;
    engine::Color color;
    // A failed parse still paints: the graphic turns opaque white instead of keeping its former
    // colour.
    if (!engine::ColorUtility::TryParseHtmlString(hex, color)) color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    graphic->SetColor(color);
}

void GraphicExtensions::SetLabelFade(engine::UIRichTextLabel* label, float value) {
    if (label) label->SetColor(SetAlpha(label->color(), value));
}

void GraphicExtensions::SetTextFade(engine::UIRichTextLabel* label, float value) { SetLabelFade(label, value); }

void GraphicExtensions::SetTextFade(engine::Text* text, float value) { ChangeAlpha(text, value); }

void GraphicExtensions::SetImageFade(engine::Image* image, float value) { ChangeAlpha(image, value); }

void GraphicExtensions::SetCanvasGroupFade(engine::CanvasGroup* group, float value) {
    if (group) group->SetAlpha(value);
}

void GraphicExtensions::SetColorMaterial(engine::Material* material, std::string_view nameID, engine::Color color) {
    if (material) material->SetColor(nameID, color);
}

void GraphicExtensions::SetColorMaterials(std::span<const std::shared_ptr<engine::Material>> materials,
                                          std::string_view nameID, engine::Color color) {
    // Null entries are skipped inside SetColorMaterial, so the list may have gaps.
    for (const auto& material : materials) SetColorMaterial(material.get(), nameID, color);
}

} // namespace Kivo
