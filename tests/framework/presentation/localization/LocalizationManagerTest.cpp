/*
 * Checks how the localization manager loads a CSV table, picks a language and answers key lookups,
 * including what happens when a load fails. Manager tests mostly build a Hub with an asset folder,
 * table path and default language, set a language and read texts through GetKey; results that no
 * call returns are looked for in the world's log. The expected texts come from CSV tables in the
 * asset folders, so editing those tables affects these tests. The closing tests call the CSV
 * parser, the country code mapper and the enum registry directly, without a hub.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EnumRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/kernel/GameFrameworkComponent.h"
#include "framework/presentation/localization/LanguageCountryCodeMapper.h"
#include "framework/presentation/localization/LocalizationManager.h"
#include "framework/presentation/localization/LocalizedText.h"
#include "framework/presentation/localization/SystemLanguage.h"
#include "engine/ui/Text.h"
#include "tests/framework/presentation/localization/LocalizationTestSupport.h"

using Kivo::LocalizationManager;
using Kivo::SystemLanguage;
using LocalizationTest::Hub;

namespace {

// The path is relative to the test assets, so it goes together with TestAssetsPath and not with
// the shipped folder.
constexpr const char* kEdgeCases = "Tests/Localization/EdgeCases";

TEST(LocalizationManagerTest, TheHubCreatesTheModuleByNameAndLoadsNothingByItself) {
    Hub hub(LocalizationTest::ShippedAssetsPath());
    // The lookup goes by the registered name as a string, so renaming the registration breaks this
    // even when the C++ type still compiles.
    const engine::TypeInfo* type = engine::TypeRegistry::FindByName("Kivo.LocalizationManager");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsSubclassOf(Kivo::GameFrameworkComponent::StaticType()));
    ASSERT_NE(Kivo::Main::Localization(), nullptr);

    LocalizationManager& loc = hub.localization();
    // The current language reads English even before one is set, so only this flag tells a chosen
    // English from the initial value.
    EXPECT_FALSE(loc.IsSetDefaultLanguage());
    EXPECT_EQ(loc.GetCurrentLanguage(), SystemLanguage::English);
    EXPECT_TRUE(loc.GetAllLanguages().empty());
    // Before any language: the error runs straight into the key.
    EXPECT_EQ(loc.GetKey("hello"), "");
    EXPECT_TRUE(hub.world.logs().Contains("Please set default language first.hello"));
}

TEST(LocalizationManagerTest, TheShippedTableGivesEveryLanguageItsTexts) {
    Hub hub(LocalizationTest::ShippedAssetsPath());
    LocalizationManager& loc = hub.localization();

    struct Case {
        SystemLanguage language;
        std::vector<std::pair<std::string, std::string>> texts;
    };
    // The texts cover a comma, quotes and a line break inside a cell. The key empty_fr has text in
    // English and none in French, where the lookup gives the empty text and does not fall back to
    // English.
    const std::vector<Case> cases = {
        {SystemLanguage::English,
         {{"hello", "Hello"},
          {"greeting", "Hello, friend"},
          {"quote", "Say \"hi\""},
          {"two_lines", "Line one\nLine two"},
          {"empty_fr", "Only English"}}},
        {SystemLanguage::Vietnamese, {{"hello", "Xin chào"}, {"greeting", "Xin chào, bạn"}, {"quote", "Nói \"chào\""}}},
        {SystemLanguage::French, {{"play", "Jouer"}, {"two_lines", "Ligne un\nLigne deux"}, {"empty_fr", ""}}},
    };
    // All languages go through the same manager, so each pass also shows that the new texts
    // replace those of the pass before.
    for (const Case& c : cases) {
        loc.SetLanguage(c.language);
        EXPECT_EQ(loc.GetCurrentLanguage(), c.language);
        for (const auto& [key, text] : c.texts) EXPECT_EQ(loc.GetKey(key), text) << key;
    }
    EXPECT_TRUE(loc.IsSetDefaultLanguage());
    // Three loads of the same table still leave each language in the list once.
    EXPECT_EQ(loc.GetAllLanguages(),
              (std::vector<SystemLanguage>{SystemLanguage::English, SystemLanguage::Vietnamese, SystemLanguage::French}));
    EXPECT_TRUE(hub.world.logs().Contains("Set language to: French"));
    EXPECT_TRUE(hub.world.logs().Contains("Load localization data for language: French"));
    EXPECT_TRUE(hub.world.logs().Contains("<size=15>"));
}

TEST(LocalizationManagerTest, SetLanguageConfigsUsesTheConfiguredDefault) {
    Hub hub(LocalizationTest::ShippedAssetsPath(), "Localization/Localization", "Vietnamese");
    // This one call both chooses the configured language and loads its texts, so GetKey works
    // without a SetLanguage.
    hub.localization().SetLanguageConfigs();
    EXPECT_EQ(hub.localization().GetCurrentLanguage(), SystemLanguage::Vietnamese);
    EXPECT_EQ(hub.localization().GetKey("play"), "Chơi");
}

TEST(LocalizationManagerTest, ADefaultNamingNoLanguageFallsBackToEnglishWithAnError) {
    Hub hub(LocalizationTest::ShippedAssetsPath(), "Localization/Localization", "Elvish");
    // Elvish is no member of SystemLanguage. The error is logged, but English is loaded as well,
    // so lookups still give texts.
    hub.localization().SetLanguageConfigs();
    EXPECT_TRUE(hub.world.logs().Contains("Unknown default language 'Elvish'"));
    EXPECT_EQ(hub.localization().GetCurrentLanguage(), SystemLanguage::English);
    EXPECT_EQ(hub.localization().GetKey("hello"), "Hello");
}

TEST(LocalizationManagerTest, ALeadingResourcesFolderIsDroppedFromThePath) {
    Hub hub(LocalizationTest::ShippedAssetsPath(), "Resources/Localization/Localization");
    // TablePath is static and reads the configuration the Hub has just installed; only the leading
    // folder is removed from it.
    EXPECT_EQ(LocalizationManager::TablePath(), "Localization/Localization");
    hub.localization().SetLanguage(SystemLanguage::English);
    EXPECT_EQ(hub.localization().GetKey("play"), "Play");
}

TEST(LocalizationManagerTest, AMissingKeyLogsAndGivesEmptyText) {
    Hub hub(LocalizationTest::ShippedAssetsPath());
    hub.localization().SetLanguage(SystemLanguage::English);
    // The return value is the same as for a key whose text is empty; the log line is what tells
    // the two apart.
    EXPECT_EQ(hub.localization().GetKey("nope"), "");
    EXPECT_TRUE(hub.world.logs().Contains("Key 'nope' not found in localization data."));
}

TEST(LocalizationManagerTest, EdgeCasesOfTheTable) {
    Hub hub(LocalizationTest::TestAssetsPath(), kEdgeCases);
    LocalizationManager& loc = hub.localization();
    loc.SetLanguage(SystemLanguage::English);

    EXPECT_EQ(loc.GetKey("farewell"), "Goodbye, see you");  // quoted comma, quotes removed
    EXPECT_EQ(loc.GetKey("blank"), "");                      // empty field stored as empty...
    EXPECT_FALSE(hub.world.logs().Contains("Key 'blank'"));  // ...and found
    EXPECT_EQ(loc.GetKey("dup"), "Second");                  // the later line wins
    EXPECT_EQ(loc.GetKey("padded"), "spaced text");          // key and text trimmed
    // No-break spaces at a cell's edges are trimmed as well; one inside stays.
    EXPECT_EQ(loc.GetKey("nbsp"), "kept\u00A0inside");
    // Blank lines are not counted: the short line is line 5, the keyless one line 6.
    EXPECT_TRUE(hub.world.logs().Contains("Invalid or missing data at line 5 in localization file."));
    EXPECT_TRUE(hub.world.logs().Contains("Invalid or missing data at line 6 in localization file."));
    // The exact count matters: a third message would mean that a blank line or a valid record had
    // been reported too.
    EXPECT_EQ(hub.world.logs().CountContaining("Invalid or missing data"), 2);
}

TEST(LocalizationManagerTest, AHeaderFieldWithALeadingSpaceDoesNotNameTheLanguage) {
    Hub hub(LocalizationTest::TestAssetsPath(), "Tests/Localization/LeadingSpace");
    LocalizationManager& loc = hub.localization();
    // The header cell is compared without trimming, so a name after a space does not match,
    // although key and text cells are trimmed.
    loc.SetLanguage(SystemLanguage::English);
    EXPECT_TRUE(hub.world.logs().Contains("Language 'English' not found in localization file."));
    EXPECT_FALSE(hub.world.logs().Contains("Load localization data for language"));
    // The flag is set even though this first load found no column. GetKey therefore reports a
    // missing key instead of asking for a default language.
    EXPECT_TRUE(loc.IsSetDefaultLanguage());
    EXPECT_EQ(loc.GetKey("hello"), "");
    EXPECT_TRUE(hub.world.logs().Contains("Key 'hello' not found in localization data."));
}

// A load that cannot serve (no column for the language, a table a quote
// leaves open, no file) changes neither the language nor what labels show.
TEST(LocalizationManagerTest, ARefusedLoadKeepsTheCurrentLanguageAndItsTexts) {
    struct Case {
        const char* name;
        std::string assetsPath;
        std::string tablePath;
        SystemLanguage language;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"missing column", LocalizationTest::ShippedAssetsPath(), "Localization/Localization",
         SystemLanguage::German, "Language 'German' not found in localization file."},
        {"open quote", LocalizationTest::TestAssetsPath(), "Tests/Localization/Malformed", SystemLanguage::English,
         "Unterminated quoted field starting at line 3 in localization file: Tests/Localization/Malformed"},
        {"missing file", LocalizationTest::ShippedAssetsPath(), "Localization/Missing", SystemLanguage::English,
         "Not found localization file: Localization/Missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new Hub because the asset path and table path are changed
        // further down; the constructor puts both back to the shipped table.
        Hub hub(LocalizationTest::ShippedAssetsPath());
        LocalizationManager& loc = hub.localization();
        loc.SetLanguage(SystemLanguage::French);
        auto* label = engine::GameObject::CreateUI("Label", nullptr)->AddComponent<engine::Text>();
        auto* localized = label->gameObject()->AddComponent<Kivo::LocalizedText>();
        localized->key = "hello";
        // The step lets the label pick up the French text, which is the state the refused load
        // must leave alone.
        hub.world.Step(1);
        ASSERT_EQ(label->text(), "Bonjour");

        // The paths are redirected only after French has loaded, so the failure hits a manager
        // that already has texts to lose.
        engine::Application::SetAssetsPath(c.assetsPath);
        hub.config->path.pathLoadFileCsv = c.tablePath;
        // SwitchLanguage is used rather than SetLanguage because it is the call that notifies
        // labels, so an unwanted refresh would show up in the label's text.
        loc.SwitchLanguage(c.language);
        EXPECT_TRUE(hub.world.logs().Contains(c.line));
        EXPECT_EQ(loc.GetCurrentLanguage(), SystemLanguage::French);
        EXPECT_EQ(loc.GetKey("hello"), "Bonjour");
        EXPECT_EQ(label->text(), "Bonjour");
        // The single message comes from setting French at the start; the refused switch must add
        // none.
        EXPECT_EQ(hub.world.logs().CountContaining("Set language to: "), 1);
    }
}

TEST(LocalizationManagerTest, OnlyLanguageNamesOfTheHeaderJoinTheList) {
    Hub hub(LocalizationTest::TestAssetsPath(), "Tests/Localization/OtherHeader");
    LocalizationManager& loc = hub.localization();
    loc.SetLanguage(SystemLanguage::English);
    loc.SetLanguage(SystemLanguage::German);
    EXPECT_EQ(loc.GetKey("hello"), "Hallo");
    // German comes first although English was loaded first, so the order of the list is not the
    // order of the calls.
    EXPECT_EQ(loc.GetAllLanguages(), (std::vector<SystemLanguage>{SystemLanguage::German, SystemLanguage::English}));
}

TEST(LocalizationManagerTest, WithoutConfigurationOrObserverTheDefaultsServe) {
    engine::testing::World world;
    engine::Application::SetAssetsPath(LocalizationTest::ShippedAssetsPath());
    auto modules = std::make_unique<Kivo::MainModules>();
    modules->SetModules(Kivo::ModuleType::LocalizationManager);
    // The hub is made by hand here, with the localization module alone and a null configuration,
    // which the Hub helper cannot express.
    Kivo::MainBuilder::CreateHub(modules.get(), nullptr);
    LocalizationManager* loc = Kivo::Main::Localization();
    ASSERT_NE(loc, nullptr);
    EXPECT_EQ(LocalizationManager::TablePath(), "Localization/Localization");
    // Switching normally notifies the observer's topic; with no observer module it still has to
    // load the language.
    loc->SwitchLanguage(SystemLanguage::Vietnamese);
    EXPECT_EQ(loc->GetKey("hello"), "Xin chào");
    // Without a configuration the default is English, which replaces the Vietnamese set just
    // before.
    loc->SetLanguageConfigs();
    EXPECT_EQ(loc->GetCurrentLanguage(), SystemLanguage::English);
}

TEST(LocalizationCsvTest, ParseCsvLineSplitsFields) {
    struct Case {
        std::string line;
        std::vector<std::string> fields;
    };
    // Two commas give three empty fields, and an empty line gives one. A quote inside a field
    // opens a quoted stretch and is dropped, so the comma in its middle does not split: the field
    // becomes ab,cd. A doubled quote within quotes gives one quote. A quote left open takes the
    // rest of the line without an error.
    const std::vector<Case> cases = {
        {"a,b,c", {"a", "b", "c"}},
        {",,", {"", "", ""}},
        {"", {""}},
        {"k,\"x, y\"", {"k", "x, y"}},
        {"k,\"\"", {"k", ""}},
        {"k,\"say \"\"hi\"\"\"", {"k", "say \"hi\""}},
        {"k,a\"b,c\"d", {"k", "ab,cd"}},
        {"k,\"open, never closed", {"k", "open, never closed"}},
    };
    for (const Case& c : cases) EXPECT_EQ(LocalizationManager::ParseCsvLine(c.line), c.fields) << c.line;
}

TEST(LocalizationCsvTest, ParseCsvCutsRecordsOutsideQuotesOnly) {
    // Starting from -1 proves that a successful parse writes 0 rather than leaving the variable
    // alone.
    int errorLine = -1;
    // Both kinds of line ending close a record and blank lines give none, so the header, a and b
    // make three records. The line break inside the quotes stays in the field unchanged.
    auto records = LocalizationManager::ParseCsv("Key,English\r\n\r\na,\"one\r\ntwo\"\n\nb,2", &errorLine);
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(errorLine, 0);
    ASSERT_EQ(records->size(), 3u);
    EXPECT_EQ((*records)[1], (std::vector<std::string>{"a", "one\r\ntwo"}));
    EXPECT_EQ((*records)[2], (std::vector<std::string>{"b", "2"}));

    EXPECT_FALSE(LocalizationManager::ParseCsv("Key,English\n\nx,\"y\nz", &errorLine).has_value());
    EXPECT_EQ(errorLine, 2);
    // Empty input is a success with no records, not a failure, which is why the result can be
    // dereferenced here.
    EXPECT_TRUE(LocalizationManager::ParseCsv("", &errorLine)->empty());
}

TEST(LanguageCountryCodeMapperTest, CodesOfTheTable) {
    // Codes are not unique, since Basque and Spanish share ES, so a code cannot be turned back
    // into a language. The value 99 lies outside the enum and gets the same XX as Unknown.
    const std::vector<std::pair<SystemLanguage, std::string>> cases = {
        {SystemLanguage::Afrikaans, "AF"},        {SystemLanguage::English, "EN"},
        {SystemLanguage::Basque, "ES"},           {SystemLanguage::Spanish, "ES"},
        {SystemLanguage::Ukrainian, "UA"},        {SystemLanguage::ChineseSimplified, "ZH-Hans"},
        {SystemLanguage::ChineseTraditional, "ZH-Hant"}, {SystemLanguage::Unknown, "XX"},
        {static_cast<SystemLanguage>(99), "XX"},
    };
    for (const auto& [language, code] : cases)
        EXPECT_EQ(Kivo::LanguageCountryCodeMapper::GetCountryCode(language), code) << static_cast<int>(language);
}

TEST(SystemLanguageTest, MembersAreWrittenAndReadByName) {
    EXPECT_EQ(engine::Enum<SystemLanguage>::ToString(SystemLanguage::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(engine::Enum<SystemLanguage>::Parse("Hindi"), SystemLanguage::Hindi);
    // The count and the value of Unknown pin the numbering together, so a member added or
    // renumbered shows up here.
    EXPECT_EQ(engine::Enum<SystemLanguage>::Values().size(), 44u);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 43);
}

} // namespace
