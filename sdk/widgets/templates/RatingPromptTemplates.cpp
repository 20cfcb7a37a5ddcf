// The rating prompt in its two types, at the resource paths the game's
// rating screen uses. The prompt has no canvas of its own: it lives inside
// the screen that holds it.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scenes/Prefabs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/InputField.h"
#include "sdk/widgets/PopupRating.h"
#include "sdk/widgets/templates/PromptTemplates.h"
#include "sdk/widgets/templates/TemplateParts.h"

namespace Ovix {

namespace {

const engine::Color kInk(0.1f, 0.1f, 0.1f, 1.0f);
const engine::Color kStarOff(0.8f, 0.8f, 0.8f, 1.0f);
const engine::Color kStarOn(1.0f, 0.78f, 0.1f, 1.0f);
// The close and submit buttons derive their offsets from the panel size; the messages, stars and
// feedback field use fixed offsets that need adjusting by hand when it changes.
constexpr float kPanelWidth = 900.0f;
constexpr float kPanelHeight = 720.0f;
constexpr float kFeedbackHeight = 200.0f;

// The messages share one place, centred 200 units above the panel's middle, so two active at once
// would overlap. Returns the object instead of the label because the prompt's message fields hold
// game objects.
engine::GameObject* Message(engine::ui::Parent parent, std::string name, std::string text) {
    engine::Text* label = engine::ui::Text(parent, std::move(name), std::move(text), 40,
                                           engine::Vector2(820.0f, 120.0f), kInk);
    engine::ui::Place(engine::ui::RectOf(label), engine::Vector2(0.0f, 200.0f), engine::Vector2(820.0f, 120.0f));
    return label->gameObject();
}

// The parts both types share: the dimmer, the panel, the close button and
// the messages.
PopupRating* BuildCommon(const std::string& name, PopupRating::Type type, engine::RectTransform*& panel) {
    engine::GameObject* root = engine::GameObject::CreateUI(name);
    engine::ui::Stretch(engine::ui::RectOf(root));
    auto* prompt = root->AddComponent<PopupRating>();
    prompt->_typePopup = type;
    TemplateParts::Dimmer(root);
    engine::Image* box = TemplateParts::Box(root, "Panel", engine::Vector2(kPanelWidth, kPanelHeight));
    panel = engine::ui::RectOf(box);
    prompt->_panelRectTransform = panel;
    // Offsets run from the panel's centre: 900 / 2 - 50 = 400 and 720 / 2 - 50 = 310. With a side
    // of 80 the button ends 10 units inside the top and right edges.
    prompt->_closeButton = TemplateParts::Button(box, "Close", "X", engine::Vector2(kPanelWidth / 2 - 50.0f, kPanelHeight / 2 - 50.0f),
                                                 engine::Vector2(80.0f, 80.0f), engine::Color(0.6f, 0.6f, 0.6f, 1.0f));
    prompt->_normalMessage = Message(box, "NormalMessage", "Do you enjoy the game?");
    prompt->_goodRateMessage = Message(box, "GoodRateMessage", "Thank you! Please rate us on the store.");
    prompt->_badRateMessage = Message(box, "BadRateMessage", "Tell us how we can do better.");
    prompt->_thankForFeedbackMessage = Message(box, "ThanksMessage", "Thanks for your feedback!");
    return prompt;
}

engine::GameObject* BuildPopupRatingStar() {
    engine::RectTransform* panel = nullptr;
    PopupRating* prompt = BuildCommon("PopupRatingStar", PopupRating::Type::Star, panel);
    for (int i = 0; i < 5; ++i) {
        // Centres the row on the panel: i = 0 gives -300, 2 gives 0 and 4 gives 300. At 120 wide
        // and 150 apart, neighbouring stars leave a gap of 30.
        const float x = (static_cast<float>(i) - 2.0f) * 150.0f;
        engine::Button* star = TemplateParts::Button(panel, "Star" + std::to_string(i + 1), "", engine::Vector2(x, 40.0f),
                                                     engine::Vector2(120.0f, 120.0f), kStarOff);
        prompt->_starButtons.emplace_back(star);
        engine::Image* lit = engine::ui::Image(star, "Filled", kStarOn);
        // Buttons and lit images are added in the same pass, so index i means the same star in
        // both lists, though the object names count from 1.
        prompt->_starImages.emplace_back(lit->gameObject());
    }
    // The feedback field starts hidden; the prompt measures it when it wakes.
    engine::Image* fieldBack = engine::ui::Image(panel, "Feedback", engine::Color(0.95f, 0.95f, 0.95f, 1.0f),
                                                 engine::Vector2(800.0f, kFeedbackHeight));
    engine::ui::Place(engine::ui::RectOf(fieldBack), engine::Vector2(0.0f, -130.0f), engine::Vector2(800.0f, kFeedbackHeight));
    // The input field sits on its background's object, so deactivating that object hides the field
    // together with its text and placeholder.
    auto* field = fieldBack->gameObject()->AddComponent<engine::InputField>();
    field->SetTargetGraphic(fieldBack);
    field->SetTextComponent(engine::ui::Text(fieldBack, "Text", "", 36, engine::Vector2(0.0f, 0.0f), kInk));
    field->SetPlaceholder(engine::ui::Text(fieldBack, "Placeholder", "Your feedback", 36, engine::Vector2(0.0f, 0.0f),
                                           engine::Color(0.5f, 0.5f, 0.5f, 1.0f)));
    field->SetLineType(engine::InputField::LineType::MultiLineNewline);
    field->SetCharacterLimit(500);
    fieldBack->gameObject()->SetActive(false);
    prompt->_feedbackInput = field;
    // The centre lies at -720 / 2 + 90 = -270, which is 90 units above the panel's bottom edge.
    prompt->_submitButton = TemplateParts::Button(panel, "Submit", "Submit", engine::Vector2(0.0f, -kPanelHeight / 2 + 90.0f),
                                                  engine::Vector2(420.0f, 110.0f));
    return prompt->gameObject();
}
ENGINE_PREFAB(std::string(PromptTemplates::PopupRatingStar), BuildPopupRatingStar);

// No stars, feedback field or submit button are made, so those references stay unset and the star
// lists empty; code that runs for this type must check before using them.
engine::GameObject* BuildPopupRatingTwoButtons() {
    engine::RectTransform* panel = nullptr;
    PopupRating* prompt = BuildCommon("PopupRatingTwoButtons", PopupRating::Type::TwoButtons, panel);
    prompt->_button4Star = TemplateParts::Button(panel, "NotReally", "Not really", engine::Vector2(-210.0f, -150.0f),
                                                 engine::Vector2(380.0f, 120.0f), engine::Color(0.6f, 0.6f, 0.6f, 1.0f));
    // Mirrors the first button: at 380 wide and centred on -210 and 210, the two span -400 to -20
    // and 20 to 400, leaving 40 units between them.
    prompt->_button5Star = TemplateParts::Button(panel, "LoveIt", "Love it!", engine::Vector2(210.0f, -150.0f),
                                                 engine::Vector2(380.0f, 120.0f));
    return prompt->gameObject();
}
ENGINE_PREFAB(std::string(PromptTemplates::PopupRatingTwoButtons), BuildPopupRatingTwoButtons);

} // namespace

} // namespace Ovix
