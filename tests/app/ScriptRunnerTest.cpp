// The script runner on small scenes of its own: a button that opens a panel
// and stores a switch, stepped at the fixed step as the player steps it.
#include "app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/Script.h"
#include "app/ScriptChecks.h"
#include "engine/base/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageCodec.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSurface.h"
#include "engine/testing/InputDriver.h"
#include "engine/testing/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/StandaloneInputModule.h"
#include "framework/presentation/RootUI.h"
#include "framework/presentation/View.h"

namespace scripttest {

// A screen of the test's own, told apart by its type name.
class TestPanel : public Kivo::View {
    ENGINE_OBJECT(TestPanel, Kivo::View, "ScriptTest", 0)
};

// Side of the square screen and of the drawing surface, which must agree for a shot to have the
// expected width.
constexpr int kSize = 64;

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        shots = world.tempPath() + "/shots";
        std::filesystem::create_directories(shots);
        std::string error;
        // Null where no headless context can be made. The fixture then goes on without a surface,
        // and only the checks that need a drawn frame are skipped.
        surface = engine::RenderSurface::CreateHeadless(kSize, kSize, &error);
        engine::Screen::SetResolution(kSize, kSize);
        if (surface) engine::RenderSurface::Attach(surface);

        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->gameObject()->SetTag("MainCamera");
        camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(engine::Color(0, 0, 0, 1));

        // The taps need this event system and its input module, together with the raycaster on the
        // menu, to reach the button.
        engine::GameObject* system = engine::GameObject::Create("EventSystem");
        system->AddComponent<engine::EventSystem>();
        system->AddComponent<engine::StandaloneInputModule>();

        engine::GameObject* menu = engine::GameObject::CreateUI("Menu");
        menu->AddComponent<engine::Canvas>();
        menu->AddComponent<engine::GraphicRaycaster>();
        // A strip of distinct colours, so a drawn frame is not blank.
        for (int i = 0; i < 20; ++i) {
            // The stripes cover x from 0 to 60 and y from 0 to 16. The Open button starts at y =
            // 32, so they neither hide it nor take its taps.
            engine::GameObject* stripe = Box("Stripe" + std::to_string(i), menu, 3.0f * i, 0, 3, 16);
            stripe->AddComponent<engine::Image>()->SetColor(engine::Color(i / 20.0f, 0.5f, 1.0f - i / 20.0f, 1));
        }
        engine::GameObject* open = Box("Open", menu, 16, 32, 16, 16);
        openFace = open->AddComponent<engine::Image>();
        openFace->SetColor(engine::Color(1, 1, 1, 1));
        panel = engine::GameObject::CreateUI("Panel", menu->transform())->AddComponent<TestPanel>();
        panel->Initialize(menu->AddComponent<Kivo::RootUI>());
        // The panel starts inactive, so a screen check finds no TestPanel until the button has
        // opened it.
        panel->gameObject()->SetActive(false);
        engine::Ref<TestPanel> opened(panel);
        // Each click leaves three traces, one for each kind of check: the stored count, the log
        // line and the open panel. The listener holds a Ref and tests it before use.
        open->AddComponent<engine::Button>()->onClick().AddListener([opened] {
            engine::Prefs::SetInt("clicked", engine::Prefs::GetInt("clicked") + 1);
            engine::Console::Log("the panel opened");
            if (opened) opened->Open();
        });
    }

    static engine::GameObject* Box(const std::string& name, engine::GameObject* parent, float x, float y, float w,
                                   float h) {
        engine::GameObject* go = engine::GameObject::CreateUI(name, parent->transform());
        auto* rect = static_cast<engine::RectTransform*>(go->transform());
        // Anchors and pivot all sit at the lower left corner, so x and y are the offset of the
        // box's own corner from the parent's, and the size delta is its full size.
        rect->SetAnchors(engine::Vector2(0, 0), engine::Vector2(0, 0));
        rect->SetPivot(engine::Vector2(0, 0));
        rect->SetAnchoredPosition(engine::Vector2(x, y));
        rect->SetSizeDelta(engine::Vector2(w, h));
        return go;
    }

    // Runs the script to its end (at most a minute of frames); true when no step failed.
    bool Run(const std::string& script) {
        std::string error;
        // Run expects the script to parse. A script meant to fail at a step must therefore still
        // be well formed; bad scripts are tested on ParseScript directly.
        auto steps = player::ParseScript(script, error);
        EXPECT_TRUE(steps) << error;
        if (!steps) return false;
        player::ScriptRunner runner(std::move(*steps), shots, report);
        // 3600 frames are 60 seconds at 60 steps a second, a limit that keeps a script which never
        // ends from hanging the test.
        for (int frame = 0; frame < 3600; ++frame) {
            // The world steps first and the runner has its turn after it, so checks look at a
            // finished frame.
            world.Step();
            if (!runner.AfterFrame()) break;
        }
        return !runner.failed();
    }

    engine::testing::World world;
    std::shared_ptr<engine::RenderSurface> surface;
    TestPanel* panel = nullptr;
    engine::Image* openFace = nullptr;
    std::string shots;
    // Collects the text of every Run in a test. Clear it before looking for words that an earlier
    // failure may already have written.
    std::ostringstream report;
};

TEST_F(ScriptRunnerTest, ATapReachesTheButtonAndTheChecksSeeWhatItDid) {
    EXPECT_TRUE(Run(R"([
        {"frames": 2},
        {"tap": "Menu/Open"},
        {"until": "TestPanel", "timeout": 1},
        {"expect": {"screen": "TestPanel", "pref": {"key": "clicked", "=": 1}, "log": "the panel opened"}},
        {"wait": 0.5},
        {"expect": {"pref": {"key": "clicked", ">=": 1}}}
    ])")) << report.str();
    // Still 1 after the half second of waiting: one tap makes one click.
    EXPECT_EQ(engine::Prefs::GetInt("clicked"), 1);
}

TEST_F(ScriptRunnerTest, AKeyStepPressesTheNamedKey) {
    EXPECT_TRUE(Run(R"([{"key": "Alpha1"}, {"frames": 1}])")) << report.str();
    // The unknown name gets through the parser and fails only when the step runs, which is why the
    // message is looked for in the report.
    EXPECT_FALSE(Run(R"([{"key": "NoSuchKey"}])"));
    EXPECT_NE(report.str().find("\"NoSuchKey\""), std::string::npos) << report.str();
}

TEST_F(ScriptRunnerTest, ShotsAndFrameChecksReadTheDrawnFrame) {
    if (!surface) GTEST_SKIP() << "no headless OpenGL ES context on this machine";
    EXPECT_TRUE(Run(R"([
        {"frames": 1},
        {"shot": "menu.png"},
        {"expect": {"notBlank": true, "drawn": "Menu/Open"}}
    ])")) << report.str();
    const auto bytes = engine::Files::ReadBytes(shots + "/menu.png");
    ASSERT_TRUE(bytes);
    const engine::ImageDecodeResult image = engine::ImageCodec::Decode(*bytes);
    ASSERT_TRUE(image);
    EXPECT_EQ(image.image.width, kSize);

    // The panel's object has no graphic: only the clear colour is there.
    EXPECT_FALSE(Run(R"([{"expect": {"drawn": "Menu/Panel"}}])"));

    // The same picture again is no difference, nor is a shot that is not there; a changed picture is.
    report.str("");
    // The first Run's menu.png is still in the shots folder, which all runs of a test share, so a
    // later script can compare against it.
    EXPECT_FALSE(Run(R"([{"frames": 1}, {"expect": {"differsFrom": "menu.png"}}])"));
    EXPECT_NE(report.str().find("0 % of the pixels differ"), std::string::npos) << report.str();
    EXPECT_FALSE(Run(R"([{"frames": 1}, {"expect": {"differsFrom": "elsewhere.png"}}])"));
    // The button goes from white to dark grey, and the comparison that failed above now has
    // differing pixels to find.
    openFace->SetColor(engine::Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_TRUE(Run(R"([{"frames": 1}, {"expect": {"differsFrom": "menu.png"}}])")) << report.str();
}

// Each failure names its step and what was there, saves the frame and stops the script.
TEST_F(ScriptRunnerTest, AFailedStepIsReportedWithItsFrameAndEndsTheScript) {
    struct Case {
        const char* script;
        const char* failedStep;
        const char* found;
    };
    // Steps count from 0, so the missing tap after one step of frames is step 1. The third case
    // needs "clicked" to be unset and so relies on the first script stopping before its tap on
    // Menu/Open.
    const std::vector<Case> cases = {
        {R"([{"frames": 1}, {"tap": "Menu/Missing"}, {"tap": "Menu/Open"}])", "1", "an active object at Menu/Missing"},
        {R"([{"until": "TestPanel", "timeout": 0.5}])", "0", "showing: none"},
        {R"([{"expect": {"pref": {"key": "clicked", "=": 1}}}])", "0", "clicked is not stored"},
        {R"([{"expect": {"screen": "TestPanel"}}])", "0", "showing: none"},
        {R"([{"expect": {"log": "never said"}}])", "0", "no such line"},
        {R"([{"expect": {"event": "mini_start"}}])", "0", "recorded: none"},
        {R"([{"expect": {"weather": "fine"}}])", "0", "not checked by this player"},
    };
    for (const Case& c : cases) {
        // "showing: none" is expected by more than one case, so text left from an earlier one
        // could satisfy a later check.
        report.str("");
        EXPECT_FALSE(Run(c.script)) << c.script;
        const std::string text = report.str();
        EXPECT_NE(text.find(std::string("script step ") + c.failedStep + " failed"), std::string::npos) << text;
        EXPECT_NE(text.find(c.found), std::string::npos) << text;
        // Without a surface there is no drawn frame to save.
        if (surface) {
            EXPECT_TRUE(engine::Files::Exists(shots + "/failed_step_" + c.failedStep + ".png")) << text;
        }
    }
    // Only the button stores this key, and the first script's last step would have tapped it.
    EXPECT_FALSE(engine::Prefs::HasKey("clicked")) << "no step runs after a failed one";
}

// An automatic player that only counts what it is asked to do.
class CountingPlayer : public player::AutoPlayer {
public:
    // The counters belong to the test and are held by reference, so they can still be read once
    // the runner has let go of its player.
    CountingPlayer(int& plays, int& stops) : _plays(plays), _stops(stops) {}
    void Play(engine::testing::InputDriver&) override { ++_plays; }
    void Stop(engine::testing::InputDriver&) override { ++_stops; }

private:
    int& _plays;
    int& _stops;
};

TEST_F(ScriptRunnerTest, APlayGoesOnForItsTimeOrUntilItsScreenAndThenLetsGo) {
    int plays = 0, stops = 0;
    // Knows one mode only. The null for any other is what the "none in this build" failure further
    // down comes from.
    auto counting = [&](const std::string& mode, int) -> std::unique_ptr<player::AutoPlayer> {
        if (mode != "dance") return nullptr;
        return std::make_unique<CountingPlayer>(plays, stops);
    };
    // The maker is shared by the whole program, so the previous one is kept and put back at the
    // end. The checks in between are EXPECTs, which don't leave the test before that.
    player::AutoPlayerMaker game = player::SetAutoPlayerMaker(counting);
    EXPECT_TRUE(Run(R"([{"play": "dance", "for": 0.5}, {"frames": 10}])")) << report.str();
    // Half a second is 30 frames at 60 steps a second, with one Play in each. The ten frames that
    // follow add none.
    EXPECT_EQ(plays, 30);
    EXPECT_EQ(stops, 1);

    plays = stops = 0;
    // Nobody opens the panel, so the play runs out its 30 frames and fails, yet Stop must still
    // come once to let go of the input.
    EXPECT_FALSE(Run(R"([{"play": "dance", "until": "TestPanel", "timeout": 0.5}])"));
    EXPECT_NE(report.str().find("TestPanel showing within 0.5 s"), std::string::npos) << report.str();
    EXPECT_EQ(plays, 30);
    EXPECT_EQ(stops, 1);

    // A play needs either a time or a screen to end it; with neither, the step fails when it runs.
    EXPECT_FALSE(Run(R"([{"play": "dance"}])"));
    EXPECT_NE(report.str().find("neither given"), std::string::npos) << report.str();
    EXPECT_FALSE(Run(R"([{"play": "piano", "for": 1}])"));
    EXPECT_NE(report.str().find("none in this build"), std::string::npos) << report.str();
    player::SetAutoPlayerMaker(std::move(game));
}

TEST_F(ScriptRunnerTest, AStateCheckReadsTheGamesStateWhereThereIsAGame) {
    // An empty reader means that no game is built in, which the report tells apart from a reader
    // that finds no game running.
    player::GameStateReader game = player::SetGameStateReader({});
    EXPECT_FALSE(Run(R"([{"expect": {"state": "Play"}}])"));
    EXPECT_NE(report.str().find("no game in this build"), std::string::npos) << report.str();

    std::optional<std::string> state;
    // The lambda reads the test's variable by reference, so the assignments below change the
    // answer without setting a new reader. The old reader must be back before that variable goes
    // out of scope.
    player::SetGameStateReader([&] { return state; });
    EXPECT_FALSE(Run(R"([{"expect": {"state": "Play"}}])"));
    EXPECT_NE(report.str().find("no game running"), std::string::npos) << report.str();
    state = "Home";
    report.str("");
    EXPECT_FALSE(Run(R"([{"expect": {"state": "Play"}}])"));
    EXPECT_NE(report.str().find("expected: the game in state Play\n  found: state Home"), std::string::npos)
        << report.str();
    state = "Play";
    EXPECT_TRUE(Run(R"([{"expect": {"state": "Play"}}])")) << report.str();
    player::SetGameStateReader(std::move(game));
}

TEST(ScriptParse, ABadScriptRunsNothingAndSaysWhy) {
    std::string error;
    // The outermost value has to be an array, even for a single step.
    EXPECT_FALSE(player::ParseScript("{\"wait\": 1}", error));
    EXPECT_EQ(error, "a script is a JSON array of steps");
    // The good first step does not save the script: one unknown kind refuses all of it. The
    // unknown step is the second, reported as step 1.
    EXPECT_FALSE(player::ParseScript(R"([{"wait": 1}, {"jump": 2}])", error));
    EXPECT_EQ(error, R"(step 1 has no known kind: {"jump":2})");
    const auto steps = player::ParseScript(R"([{"drag": ["a", "b"], "frames": 4}, {"play": "dance", "until": "WinUI"}])", error);
    ASSERT_TRUE(steps);
    // "frames" and "until" are kinds of their own elsewhere, but beside "drag" or "play" they only
    // set how long the step lasts.
    EXPECT_EQ((*steps)[0].kind, "drag");
    EXPECT_EQ((*steps)[1].kind, "play");
}

} // namespace scripttest
