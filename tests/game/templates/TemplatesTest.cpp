#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scenes/Prefabs.h"
#include "engine/testing/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Every template the game links builds, twice alike, without an error line.
TEST(GameTemplates, EveryBuilderBuildsCleanly) {
    engine::testing::World world;
    for (const std::string& problem : engine::Prefabs::CheckAllBuilders()) ADD_FAILURE() << problem;
    for (const char* path : {"Screens/HomeUI", "Screens/MusicDanceUI", "Screens/NotificationUI", "GamePlay/MakeOver",
                             "GamePlay/MusicDance", "GamePlay/Piano", "Notes/NoteDance", "Notes/NotePiano"})
        EXPECT_TRUE(engine::Prefabs::Has(path)) << path;
}

// The picture a text is drawn on: the image of its nearest ancestor that has one.
const engine::Image* Backdrop(const engine::Text* text) {
    for (engine::Transform* at = text->transform()->parent(); at; at = at->parent())
        if (const auto* image = at->gameObject()->GetComponent<engine::Image>()) return image;
    return nullptr;
}

bool IsWhitePanel(const engine::Image* image) {
    if (!image || !image->sprite()) return false;
    const std::string& name = image->sprite()->name;
    return name.ends_with("popup") || name.ends_with("panel");
}

// Words on the white popups and cards are dark enough to read (the revive
// countdown takes the green and red its screen gives it at every opening).
TEST(GameTemplates, WordsOnWhitePanelsAreDark) {
    engine::testing::World world;
    for (const char* path : {"Screens/CoinUI", "Screens/SettingUI", "Screens/SelectMiniGameUI", "Screens/ReviveUI",
                             "Screens/WinUI", "Screens/LoseUI", "Screens/SelectBaseUI", "Screens/CollectionUI",
                             "Screens/DeleteCharacterUI"}) {
        const engine::GameObject* screen = engine::Prefabs::Prototype(path);
        ASSERT_NE(screen, nullptr) << path;
        int onPanels = 0;
        for (const engine::Text* text : screen->GetComponentsInChildren<engine::Text>(true)) {
            if (!IsWhitePanel(Backdrop(text)) || text->gameObject()->name() == "TxtCD") continue;
            ++onPanels;
            const engine::Color c = text->color();
            const float luminance = 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
            EXPECT_LT(luminance, 0.5f) << path << ": " << text->gameObject()->name() << " '" << text->text() << "'";
        }
        EXPECT_GT(onPanels, 0) << path << " has words on a white panel";
    }
}

} // namespace
