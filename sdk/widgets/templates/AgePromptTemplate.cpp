// The age prompt, at the resource path the game's splash instantiates.

#include "engine/core/GameObject.h"
#include "engine/scenes/Prefabs.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/controls/Button.h"
#include "sdk/widgets/PopupAgeConsent.h"
#include "sdk/widgets/templates/PromptTemplates.h"
#include "sdk/widgets/templates/TemplateParts.h"

namespace Ovix {

namespace {

// Above the splash and its ads.
constexpr int kAgePromptOrder = 1000;
const engine::Color kInk(0.1f, 0.1f, 0.1f, 1.0f);

// The box size goes in twice, once when the label is made and again in Place, which also sets its
// position. Offsets count from the parent's centre, with up and right positive.
engine::Text* PlacedText(engine::ui::Parent parent, std::string name, std::string text, int size, engine::Vector2 at,
                         engine::Vector2 box) {
    engine::Text* label = engine::ui::Text(parent, std::move(name), std::move(text), size, box, kInk);
    engine::ui::Place(engine::ui::RectOf(label), at, box);
    return label;
}

engine::GameObject* BuildPopupAgeConsent() {
    engine::GameObject* root = engine::ui::Canvas("PopupAgeConsent", kAgePromptOrder);
    auto* prompt = root->AddComponent<PopupAgeConsent>();
    prompt->_canvasScaler = root->GetComponent<engine::CanvasScaler>();
    prompt->_timeStartShowSubmit = 2.0f;
    TemplateParts::Dimmer(root);

    // The content box spans the screen's middle, leaving the bottom to a banner.
    engine::RectTransform* content = engine::ui::Panel(root, "Content", engine::Vector2(0.0f, 0.2f), engine::Vector2(1.0f, 0.9f));
    // The prompt gets the stretched content panel, not the fixed-size box inside it: fitting the
    // panel moves the box along, while the box keeps its 900 by 760 size.
    prompt->_rectBoxContent = content;
    engine::Image* box = TemplateParts::Box(content, "Box", engine::Vector2(900.0f, 760.0f));

    // Rows in the 760 high box, whose edges lie at 380 and -380: title at 280, the age between its
    // two arrows at 90, countdown at -60, submit at -240. The submit button is 120 high, so it
    // ends at -300, 80 units above the lower edge.
    PlacedText(box, "Title", "How old are you?", 56, engine::Vector2(0.0f, 280.0f), engine::Vector2(840.0f, 90.0f));
    prompt->_buttonPrev = TemplateParts::Button(box, "Prev", "<", engine::Vector2(-300.0f, 90.0f), engine::Vector2(140.0f, 140.0f));
    prompt->_textAge = PlacedText(box, "Age", "20", 80, engine::Vector2(0.0f, 90.0f), engine::Vector2(300.0f, 140.0f));
    prompt->_buttonNext = TemplateParts::Button(box, "Next", ">", engine::Vector2(300.0f, 90.0f), engine::Vector2(140.0f, 140.0f));
    // Starts with no text, so nothing shows here until something writes to the label.
    prompt->_textCountDown = PlacedText(box, "CountDown", "", 34, engine::Vector2(0.0f, -60.0f), engine::Vector2(840.0f, 60.0f));
    prompt->_buttonSubmit = TemplateParts::Button(box, "Submit", "Submit", engine::Vector2(0.0f, -240.0f),
                                                  engine::Vector2(420.0f, 120.0f));
    return root;
}
// The path constant is a string_view, hence the explicit std::string.
ENGINE_PREFAB(std::string(PromptTemplates::PopupAgeConsent), BuildPopupAgeConsent);

} // namespace

} // namespace Ovix
