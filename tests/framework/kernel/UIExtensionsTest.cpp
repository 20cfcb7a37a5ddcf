/*
 * Checks the small helpers that colour, fade and fill UI elements and connect callbacks to them.
 * Each test builds real UI components in a World, calls the helper and reads the component back or
 * fires its event by hand, so no input or rendering is needed. The colour helpers write into the
 * component they are given, while the binding helpers add to the listeners already there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/testing/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/BaseEventData.h"
#include "engine/ui/events/EventTrigger.h"
#include "framework/kernel/GraphicExtensions.h"
#include "framework/kernel/UIExtensions.h"

namespace {

using engine::Color;
using engine::GameObject;
using Kivo::GraphicExtensions;
using Kivo::UIExtensions;

class UIExtensionsTest : public ::testing::Test {
protected:
    engine::testing::World world;
};

TEST_F(UIExtensionsTest, HexColoursFallBackToWhite) {
    auto* image = GameObject::CreateUI("Image")->AddComponent<engine::Image>();
    struct Case {
        const char* text;
        Color expected;
    };
    // Six digits get full alpha, three digits are doubled (F00 becomes FF0000), and a fourth pair
    // is the alpha: hex 80 is 128, so 128 / 255. Text that cannot be read, the empty string
    // included, gives opaque white.
    const Case cases[] = {
        {"nonsense", Color(1, 1, 1, 1)},
        {"#00FF00", Color(0, 1, 0, 1)},
        {"#F00", Color(1, 0, 0, 1)},
        {"#0000FF80", Color(0, 0, 1, 128 / 255.0f)},
        {"", Color(1, 1, 1, 1)},
    };
    for (const Case& c : cases) {
        // Starts from a colour that no case expects, so a helper that left the image unchanged
        // would fail, also for unreadable text.
        image->SetColor(Color(0.1f, 0.2f, 0.3f, 0.4f));
        GraphicExtensions::SetColorHex(image, c.text);
        EXPECT_EQ(image->color(), c.expected) << c.text;
    }
}

TEST_F(UIExtensionsTest, FadesReplaceOnlyTheAlpha) {
    auto* image = GameObject::CreateUI("Image")->AddComponent<engine::Image>();
    auto* text = GameObject::CreateUI("Text")->AddComponent<engine::Text>();
    auto* label = GameObject::CreateUI("Label")->AddComponent<engine::UIRichTextLabel>();
    auto* group = GameObject::CreateUI("Group")->AddComponent<engine::CanvasGroup>();
    // Three different channels, so a swap or loss of any of them shows up once the alpha has been
    // replaced.
    const Color base(0.2f, 0.4f, 0.6f, 1.0f);
    image->SetColor(base);
    text->SetColor(base);
    label->SetColor(base);

    // Returns the same image, so calls can be chained.
    EXPECT_EQ(GraphicExtensions::ChangeAlpha(image, 0.5f), image);
    GraphicExtensions::SetTextFade(text, 0.25f);
    GraphicExtensions::SetLabelFade(label, 0.75f);
    // A canvas group has an alpha but no colour, so only that number is compared.
    GraphicExtensions::SetCanvasGroupFade(group, 0.3f);
    EXPECT_EQ(image->color(), Color(0.2f, 0.4f, 0.6f, 0.5f));
    EXPECT_EQ(text->color(), Color(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_EQ(label->color(), Color(0.2f, 0.4f, 0.6f, 0.75f));
    EXPECT_FLOAT_EQ(group->alpha(), 0.3f);
    // Works on a colour value and returns the changed one; the constant passed in stays as it was.
    EXPECT_EQ(GraphicExtensions::WithA(base, 0), Color(0.2f, 0.4f, 0.6f, 0));
}

TEST_F(UIExtensionsTest, MaterialColoursByProperty) {
    std::vector<std::shared_ptr<engine::Material>> materials{engine::Material::Create(), engine::Material::Create()};
    // One call sets the named property on every material in the list.
    GraphicExtensions::SetColorMaterials(materials, "_TintColor", Color::red);
    for (const auto& m : materials) EXPECT_EQ(m->GetColor("_TintColor"), Color::red);
}

TEST_F(UIExtensionsTest, BindingTwiceCallsTwice) {
    auto* button = GameObject::CreateUI("Button")->AddComponent<engine::Button>();
    int calls = 0;
    // Binding adds a listener and does not replace the earlier one, so code that binds again on
    // each refresh would run its action several times per click.
    UIExtensions::BindButton(button, [&] { ++calls; });
    UIExtensions::BindButton(button, [&] { ++calls; });
    // A null button is ignored. Its callback is attached nowhere, so the count ends at 2 and not
    // 3.
    UIExtensions::BindButton(nullptr, [&] { ++calls; });
    button->onClick().Invoke();
    EXPECT_EQ(calls, 2);
}

TEST_F(UIExtensionsTest, BindingWithATextCopiesItIntoTheButtonsFirstActiveText) {
    GameObject* go = GameObject::CreateUI("Button");
    auto* button = go->AddComponent<engine::Button>();
    // Created before the visible text, so it comes first among the children. The search must pass
    // over it because it is inactive, not because of its position.
    GameObject* hidden = GameObject::CreateUI("Hidden", go->transform());
    auto* hiddenText = hidden->AddComponent<engine::Text>();
    hidden->SetActive(false);
    auto* shown = GameObject::CreateUI("Shown", go->transform())->AddComponent<engine::Text>();
    auto* source = GameObject::CreateUI("Source")->AddComponent<engine::Text>();
    source->SetText("Play");

    int calls = 0;
    // Three jobs in one call: find the button's own text, copy the source text into it, and add
    // the click listener. The source needs its text beforehand.
    UIExtensions::BindButton(button, source, [&] { ++calls; });
    EXPECT_EQ(shown->text(), "Play");
    EXPECT_EQ(hiddenText->text(), "");
    button->onClick().Invoke();
    EXPECT_EQ(calls, 1);

    auto* labelButton = GameObject::CreateUI("LabelButton")->AddComponent<engine::Button>();
    auto* label = GameObject::CreateUI("Label", labelButton->transform())->AddComponent<engine::UIRichTextLabel>();
    auto* labelSource = GameObject::CreateUI("LabelSource")->AddComponent<engine::UIRichTextLabel>();
    labelSource->SetText("<b>Go</b>");
    // The rich-text overload works the same way and copies the markup as it stands.
    UIExtensions::BindButton(labelButton, labelSource, [&] { ++calls; });
    EXPECT_EQ(label->text(), "<b>Go</b>");
    UIExtensions::SetText(label, "Stop");
    UIExtensions::SetText(shown, "Pause");
    EXPECT_EQ(label->text(), "Stop");
    EXPECT_EQ(shown->text(), "Pause");
}

TEST_F(UIExtensionsTest, EventTriggerEntriesCallWithTheEventData) {
    auto* trigger = GameObject::CreateUI("Trigger")->AddComponent<engine::EventTrigger>();
    int calls = 0;
    // Adds one entry with the given event type to the trigger's list.
    UIExtensions::BindEventTrigger(trigger, engine::EventTriggerType::PointerClick, [&](engine::BaseEventData&) { ++calls; });
    ASSERT_EQ(trigger->triggers().size(), 1u);
    EXPECT_EQ(trigger->triggers()[0].eventID, engine::EventTriggerType::PointerClick);
    engine::BaseEventData data(nullptr);
    // Invoked directly on the entry, so the callback is tested without pointer input or an event
    // system; the data object is created with a null one.
    trigger->triggers()[0].callback.Invoke(data);
    EXPECT_EQ(calls, 1);
}

} // namespace
