/*
 * Checks how LocalizedText keeps a label's text in line with the current language. A test puts a
 * text component and a LocalizedText on one object, sets a key and then steps the world or
 * activates the object, which writes the first text. After that, SwitchLanguage notifies the
 * UpdateLanguage topic and labels refresh within the call, whereas SetLanguage loads the texts but
 * tells no one. Several tests rest on that difference, and on the language each label remembers
 * for the next time it is enabled.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/UIRichTextLabel.h"
#include "engine/ui/WorldRichTextLabel.h"
#include "framework/presentation/localization/LocalizedText.h"
#include "tests/framework/presentation/localization/LocalizationTestSupport.h"

using Kivo::LocalizedText;
using Kivo::SystemLanguage;
using LocalizationTest::Hub;

namespace {

// A label object: the text component first, then the localized text.
template <class Label>
std::pair<Label*, LocalizedText*> MakeLabel(const std::string& name, const std::string& key) {
    engine::GameObject* object = engine::GameObject::CreateUI(name, nullptr);
    Label* label = object->AddComponent<Label>();
    LocalizedText* localized = object->AddComponent<LocalizedText>();
    // The key is set after the component has been added, so callers step the world before they
    // expect the localized text.
    localized->key = key;
    return {label, localized};
}

class LocalizedTextTest : public ::testing::Test {
protected:
    // A fixture object is constructed for each test, so no language or listener carries over from
    // one test to the next.
    Hub hub{LocalizationTest::ShippedAssetsPath()};
};

TEST_F(LocalizedTextTest, SwitchLanguageNotifiesTheTopicAndEveryLabelRefreshes) {
    hub.localization().SetLanguage(SystemLanguage::English);
    auto [legacy, legacyLocalized] = MakeLabel<engine::Text>("Legacy", "hello");
    auto [ui, uiLocalized] = MakeLabel<engine::UIRichTextLabel>("Rich", "greeting");
    engine::GameObject* worldObject = engine::GameObject::Create("World");
    auto* world = worldObject->AddComponent<engine::WorldRichTextLabel>();
    auto* worldLocalized = worldObject->AddComponent<LocalizedText>();
    worldLocalized->key = "play";
    hub.world.Step(1);

    EXPECT_EQ(legacy->text(), "Hello");
    EXPECT_EQ(ui->text(), "Hello, friend");
    EXPECT_EQ(world->text(), "Play");
    // Each of the three labels has one listener, whichever kind of text component it writes to.
    EXPECT_EQ(Kivo::Main::Observer()->CountListeners("UpdateLanguage"), 3u);

    int heard = 0;
    // A fourth listener joins the same topic to count notifications and to check that they carry
    // no data.
    Kivo::Main::Observer()->Add("UpdateLanguage", Kivo::ObserverManager::CallBackObserver::Keyed(
                                                      "counter", [&heard](std::any data) {
                                                          EXPECT_FALSE(data.has_value());
                                                          ++heard;
                                                      }));
    // No step follows before the checks, so the labels have to be rewritten inside this call.
    hub.localization().SwitchLanguage(SystemLanguage::Vietnamese);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(legacy->text(), "Xin chào");
    EXPECT_EQ(ui->text(), "Xin chào, bạn");
    EXPECT_EQ(world->text(), "Chơi");

    // Setting a language without switching tells no one.
    hub.localization().SetLanguage(SystemLanguage::French);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(legacy->text(), "Xin chào");
    (void)legacyLocalized;
    (void)uiLocalized;
}

TEST_F(LocalizedTextTest, AnEmptyResultLeavesTheLabelAsItIs) {
    hub.localization().SetLanguage(SystemLanguage::English);
    auto [missing, missingLocalized] = MakeLabel<engine::Text>("Missing", "no_such_key");
    auto [blank, blankLocalized] = MakeLabel<engine::Text>("Blank", "empty_fr");
    // The text is placed before the first step, so a refresh that wrote the empty result would
    // wipe it out.
    missing->SetText("placeholder");
    hub.world.Step(1);
    EXPECT_EQ(missing->text(), "placeholder");
    EXPECT_TRUE(hub.world.logs().Contains("Key 'no_such_key' not found in localization data."));
    EXPECT_EQ(blank->text(), "Only English");

    // French has an empty text for the key: the English one stays.
    hub.localization().SwitchLanguage(SystemLanguage::French);
    EXPECT_EQ(blank->text(), "Only English");
    EXPECT_EQ(missing->text(), "placeholder");
    (void)missingLocalized;
    (void)blankLocalized;
}

TEST_F(LocalizedTextTest, BeforeAnyLanguageTheLabelKeepsItsTextAndTheErrorIsLogged) {
    auto [legacy, localized] = MakeLabel<engine::Text>("Legacy", "hello");
    legacy->SetText("before");
    // The refresh in this step finds no language: it logs the error and must not overwrite the
    // text with the empty result.
    hub.world.Step(1);
    EXPECT_EQ(legacy->text(), "before");
    EXPECT_TRUE(hub.world.logs().Contains("Please set default language first.hello"));
    (void)localized;
}

TEST_F(LocalizedTextTest, IsUpdateOnStartOffWaitsForTheFirstSwitch) {
    engine::GameObject* object = engine::GameObject::CreateUI("Label", nullptr);
    // The object stays inactive while the key and the flag are set, so both are in place when the
    // component is first enabled.
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    auto* localized = object->AddComponent<LocalizedText>();
    localized->key = "hello";
    localized->isUpdateOnStart = false;
    object->SetActive(true);
    hub.world.Step(1);
    EXPECT_EQ(text->text(), "");
    // The missing error shows that no lookup was even tried, not merely that its result was
    // dropped.
    EXPECT_FALSE(hub.world.logs().Contains("Please set default language first."));
    hub.localization().SetLanguage(SystemLanguage::English);  // no notification
    EXPECT_EQ(text->text(), "");
    hub.localization().SwitchLanguage(SystemLanguage::French);
    EXPECT_EQ(text->text(), "Bonjour");
}

TEST_F(LocalizedTextTest, EnablingAfterALanguageWasSetRefreshesEvenWithoutUpdateOnStart) {
    hub.localization().SetLanguage(SystemLanguage::English);
    engine::GameObject* object = engine::GameObject::CreateUI("Label", nullptr);
    object->SetActive(false);
    auto* text = object->AddComponent<engine::Text>();
    auto* localized = object->AddComponent<LocalizedText>();
    localized->key = "hello";
    localized->isUpdateOnStart = false;
    // Activation alone refreshes the label, with no step in between. The difference from the test
    // above is that a language is already set when the component is enabled, and the component
    // records it in currentLanguage.
    object->SetActive(true);
    EXPECT_EQ(localized->currentLanguage, SystemLanguage::English);
    EXPECT_EQ(text->text(), "Hello");
}

TEST_F(LocalizedTextTest, ADisabledLabelRefreshesOnEnablingOnlyWhenTheLanguageChanged) {
    hub.localization().SetLanguage(SystemLanguage::English);
    auto [text, localized] = MakeLabel<engine::Text>("Label", "hello");
    hub.world.Step(1);
    localized->gameObject()->SetActive(false);
    // Disabled labels stay subscribed and hear the switch too.
    hub.localization().SwitchLanguage(SystemLanguage::French);
    EXPECT_EQ(text->text(), "Bonjour");
    // The edited text is a marker: if it is gone later, a refresh has taken place.
    text->SetText("edited");
    hub.localization().SetLanguage(SystemLanguage::Vietnamese);  // no notification
    // The label last refreshed in French and has not heard of Vietnamese, so enabling finds a
    // different language and looks the key up again.
    localized->gameObject()->SetActive(true);
    EXPECT_EQ(localized->currentLanguage, SystemLanguage::Vietnamese);
    EXPECT_EQ(text->text(), "Xin chào");

    // Enabled again with the same language: nothing is rewritten.
    text->SetText("edited");
    localized->gameObject()->SetActive(false);
    localized->gameObject()->SetActive(true);
    EXPECT_EQ(text->text(), "edited");
}

TEST_F(LocalizedTextTest, ADestroyedLabelLeavesTheTopic) {
    hub.localization().SetLanguage(SystemLanguage::English);
    auto [text, localized] = MakeLabel<engine::Text>("Label", "hello");
    hub.world.Step(1);
    ASSERT_EQ(Kivo::Main::Observer()->CountListeners("UpdateLanguage"), 1u);
    // The listener count is read after a further step, by which time the destroyed label must have
    // left the topic: it goes from 1 to 0.
    engine::Object::Destroy(localized->gameObject());
    hub.world.Step(1);
    EXPECT_EQ(Kivo::Main::Observer()->CountListeners("UpdateLanguage"), 0u);
    hub.localization().SwitchLanguage(SystemLanguage::French);  // must not touch the dead label
    (void)text;
}

TEST_F(LocalizedTextTest, ATextMeshIsWrittenLikeAnyOtherLabel) {
    hub.localization().SetLanguage(SystemLanguage::English);
    engine::GameObject* object = engine::GameObject::Create("Mesh");
    auto* mesh = object->AddComponent<engine::TextMesh>();
    mesh->SetText("mesh");
    auto* localized = object->AddComponent<LocalizedText>();
    localized->key = "hello";
    hub.world.Step(1);
    // The component found is the mesh itself, so a world-space mesh takes the same path as the UI
    // labels: first text, switch and direct write.
    EXPECT_EQ(localized->textComponent(), mesh);
    EXPECT_EQ(mesh->text(), "Hello");
    hub.localization().SwitchLanguage(SystemLanguage::French);
    EXPECT_EQ(mesh->text(), "Bonjour");
    localized->SetText("direct");
    EXPECT_EQ(mesh->text(), "direct");
}

TEST_F(LocalizedTextTest, TheLegacyTextComesFirstAndSetTextWritesWithoutLookUp) {
    hub.localization().SetLanguage(SystemLanguage::English);
    engine::GameObject* object = engine::GameObject::CreateUI("Both", nullptr);
    auto* text = object->AddComponent<engine::Text>();
    auto* localized = object->AddComponent<LocalizedText>();
    localized->key = "hello";
    hub.world.Step(1);
    EXPECT_EQ(localized->textComponent(), text);
    // The string is written as it is and not taken as a key, so no table entry is needed for it.
    localized->SetText("raw text");
    EXPECT_EQ(text->text(), "raw text");
}

TEST_F(LocalizedTextTest, NoTextComponentWarnsAndStaysQuiet) {
    hub.localization().SetLanguage(SystemLanguage::English);
    engine::GameObject* object = engine::GameObject::Create("Bare");
    auto* localized = object->AddComponent<LocalizedText>();
    localized->key = "hello";
    hub.world.Step(1);
    // The warning carries the object's name, which is what lets a bare object be found in a scene.
    EXPECT_TRUE(hub.world.logs().Contains("No suitable text component found on Bare"));
    EXPECT_EQ(localized->textComponent(), nullptr);
    // With no component to write to, the switch must still pass without a crash or a message about
    // the key.
    hub.localization().SwitchLanguage(SystemLanguage::French);
    EXPECT_FALSE(hub.world.logs().Contains("Key 'hello'"));
}

} // namespace
