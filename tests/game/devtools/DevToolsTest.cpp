/*
 * Tests two development helpers: a panel that adds coins and toggles auto-play, and a downloader
 * that hands a CSV file to a callback as text. The panel tests run in the game scene and record
 * the coin events it sends. The download tests use a local server, so answers arrive while the
 * world is being stepped. To show that something does not happen, they keep stepping for a while
 * before they check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/kernel/Main.h"
#include "framework/presentation/UIManager.h"
#include "framework/services/events/EventBusManager.h"
#include "game/core/AddCoinGameEvent.h"
#include "game/core/GameData.h"
#include "game/devtools/GameCsvDownloader.h"
#include "game/devtools/Test.h"
#include "game/screens/CoinUI.h"
#include "tests/game/GameTestSupport.h"
#include "tests/support/LoopbackServer.h"

namespace {

using Game::GameData;

class DevToolsTest : public GameTest::GameSceneFixture {
protected:
    DevToolsTest() {
        // Starts the scene first, so the coin counter the tests reach through Counter() has been
        // opened and the event bus is ready to be subscribed to.
        world.Step();
        Kivo::Main::Event()->Subscribe<Game::AddCoinGameEvent>(engine::Delegate<void(Game::AddCoinGameEvent&)>::Keyed(
            "test", [this](Game::AddCoinGameEvent& added) { events.push_back(added); }));
    }
    Game::CoinUI* Counter() { return Kivo::Main::UI()->Get<Game::CoinUI>(true); }

    std::vector<Game::AddCoinGameEvent> events;
};

// The coins are stored in both cases, but the event that animates the counter is sent only while
// the counter is visible.
TEST_F(DevToolsTest, AddGoldCountsUpOnlyAShownCounter) {
    Game::Test* panel = engine::GameObject::Create("Panel")->AddComponent<Game::Test>();
    ASSERT_EQ(GameData::Coin(), 500);
    Counter()->Hide();
    world.Step();
    ASSERT_FALSE(Counter()->gameObject()->activeInHierarchy());
    panel->AddGold();
    EXPECT_EQ(GameData::Coin(), 1000);
    EXPECT_TRUE(events.empty());

    // Takes the 500 coins back, so the second press starts from the same amount and the event must
    // read 500 to 1000.
    GameData::AddCoin(-500);
    Kivo::Main::UI()->Open<Game::CoinUI>();
    world.Step();
    ASSERT_TRUE(Counter()->gameObject()->activeInHierarchy());
    panel->AddGold();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].preCoin, 500);
    EXPECT_EQ(events[0].targetCoin, 1000);
    // The event asks for no coin effect, yet it still carries the panel's own transform as the
    // starting point.
    EXPECT_FALSE(events[0].AddCoinEffect);
    EXPECT_EQ(events[0].PointSpawm.Get(), panel->transform());
    EXPECT_EQ(GameData::Coin(), 1000);
}

TEST_F(DevToolsTest, TheAutoPlayButtonShowsOnThenOff) {
    engine::GameObject* object = engine::GameObject::CreateUI("Panel");
    Game::Test* panel = object->AddComponent<Game::Test>();
    panel->txtOn = object->AddComponent<engine::Text>();
    panel->btnAutoPlay = engine::GameObject::CreateUI("Auto", object->transform())->AddComponent<engine::Button>();
    // The label and the button are assigned before this step, so the panel starts with both in
    // place.
    world.Step();
    std::vector<std::string> shown;
    // Reads the label after each press. Two presses bring it back to where it began, which the
    // flag confirms.
    for (int press = 0; press < 2; ++press) {
        panel->btnAutoPlay->onClick().Invoke();
        shown.push_back(panel->txtOn->text());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"ON", "OFF"}));
    EXPECT_FALSE(panel->isAutoPlay);
}

class CsvDownloadTest : public ::testing::Test {
protected:
    CsvDownloadTest() {
        // The only address the server answers. The body has letters outside ASCII, so a wrong text
        // conversion would show.
        server.server().Get("/sheet.csv", [](const httplib::Request&, httplib::Response& response) {
            response.set_content("a,b\nç,ü", "text/csv");
        });
        downloader = engine::GameObject::Create("Downloader")->AddComponent<Game::GameCsvDownloader>();
    }
    // A negative result fails the check. The failure leaves this helper only, and the calling test
    // goes on to its own checks.
    void StepUntil(const std::function<bool()>& done) { ASSERT_GE(testsupport::StepUntil(world, done), 0); }

    engine::testing::World world;
    testsupport::LoopbackServer server;
    Game::GameCsvDownloader* downloader = nullptr;
    std::vector<std::string> received;
};

TEST_F(CsvDownloadTest, TheBodyReachesTheCallbackOnceAsText) {
    downloader->DownloadCSV(server.url("/sheet.csv"), [this](const std::string& text) { received.push_back(text); });
    StepUntil([&] { return !received.empty(); });
    // Leaves time for a second call of the callback to show up, since the wait above ends at the
    // first.
    world.Step(3);
    EXPECT_EQ(received, (std::vector<std::string>{"a,b\nç,ü"}));
}

TEST_F(CsvDownloadTest, AFailedDownloadLogsOneLineAndCallsNothing) {
    downloader->DownloadCSV(server.url("/missing.csv"), [this](const std::string& text) { received.push_back(text); });
    // Waits for the log line, because a failed download does not call back.
    StepUntil([&] { return world.logs().Count(engine::LogLevel::Error) > 0; });
    world.Step(3);
    EXPECT_TRUE(received.empty());
    std::vector<std::string> errors;
    for (const auto& line : world.logs().Entries())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.message);
    ASSERT_EQ(errors.size(), 1u);
    // Finding the text at position 0 means the message starts with it. What follows depends on the
    // failure, so it is not compared.
    EXPECT_EQ(errors[0].rfind("⚠️ Error downloading CSV: ", 0), 0u) << errors[0];
}

TEST_F(CsvDownloadTest, ADestroyedHostGetsNoCallback) {
    downloader->DownloadCSV(server.url("/sheet.csv"), [this](const std::string& text) { received.push_back(text); });
    // Destroyed right after the request is made, before the world has stepped.
    engine::Object::Destroy(downloader->gameObject());
    // Whether or not the request got out before it was dropped, nobody hears an answer.
    testsupport::StepUntil(world, [&] { return !server.seen().empty(); }, 1.0);
    // The condition is never true, so the world runs for the full limit and a late answer has time
    // to arrive.
    testsupport::StepUntil(world, [] { return false; }, 0.3);
    EXPECT_TRUE(received.empty());
}

} // namespace
