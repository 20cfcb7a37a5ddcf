/*
 * Drives scene loading through a director in a stepped test world: immediate loads, background
 * loads, loads behind simulated progress, and unloads. Two small scenes are registered under build
 * indices, and recording callbacks collect the states and progress values reported. A test usually
 * starts a request, steps the world so that routines and scene changes can run, then compares the
 * record with the active scene or the log. Requests for unknown scenes have to end in a Failed
 * state.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scenes/BuildList.h"
#include "engine/scenes/SceneManager.h"
#include "framework/services/scenes/DirectorManager.h"
#include "tests/framework/services/ServicesTestSupport.h"

using engine::LoadSceneMode;
using engine::SceneManager;
using Kivo::DirectorManager;
using Kivo::Main;
using Kivo::ModuleType;
using State = Kivo::DirectorManager::State;

namespace directortest {

void BuildHome() { engine::GameObject::Create("Home root"); }
void BuildLevel() { engine::GameObject::Create("Level root"); }

} // namespace directortest

// The indices matter: tests ask for scene 1 by number and rely on 7 having no scene.
ENGINE_SCENE(0, "DirectorHome", directortest::BuildHome);
ENGINE_SCENE(1, "DirectorLevel", directortest::BuildLevel);

namespace directortest {
namespace {

class DirectorManagerTest : public ::testing::Test, public servicestest::HubFixture {
protected:
    DirectorManagerTest() : HubFixture(ModuleType::DirectorManager, true) {}

    DirectorManager& director() { return *Main::Director(); }
    static std::string ActiveScene() { return SceneManager::GetActiveScene().name(); }

    std::vector<State> states;
    std::vector<std::pair<State, float>> reports;
    DirectorManager::LoadCallback Record() {
        // Captures the fixture, so successive requests append to the same list. Tests clear it
        // between phases when they want only the newer states.
        return [this](State state) { states.push_back(state); };
    }
    DirectorManager::ProgressCallback RecordProgress() {
        return [this](State state, float progress) { reports.emplace_back(state, progress); };
    }
};

TEST_F(DirectorManagerTest, FakeLoadReportsRisingProgressOncePerFrameThenLoads) {
    director().LoadSceneFake("DirectorLevel", false, 2.0f, LoadSceneMode::Single, RecordProgress());
    world.Step();
    ASSERT_EQ(reports.size(), 1u) << "host-less routines take their first step in the next frame";
    // The first report already carries a little progress rather than zero, so the routine advances
    // before it reports.
    EXPECT_GT(reports[0].second, 0.02f);
    EXPECT_LT(reports[0].second, 0.03f);

    // Stops at the first report that is not Loading, or after 200 frames if the load does not
    // finish.
    for (int frame = 0; frame < 200 && reports.back().first == State::Loading; ++frame) {
        const size_t before = reports.size();
        world.Step();
        EXPECT_EQ(reports.size(), before + 1) << "one report per frame";
    }
    ASSERT_EQ(reports.back(), std::make_pair(State::Complete, 1.0f));
    // Leaves out the first report, which has no predecessor, and the last, which is Complete. With
    // five reports, i runs over 1, 2 and 3.
    for (size_t i = 1; i + 1 < reports.size(); ++i) {
        EXPECT_EQ(reports[i].first, State::Loading);
        EXPECT_GT(reports[i].second, reports[i - 1].second);
    }
    // The last Loading report has already reached 1.0 and may overshoot it, while the Complete
    // report carries exactly 1.0.
    EXPECT_GE(reports[reports.size() - 2].second, 1.0f);
    // One more frame lets the requested scene become active before its name is read.
    world.Step();
    EXPECT_EQ(ActiveScene(), "DirectorLevel");
}

TEST_F(DirectorManagerTest, FakeLoadWithoutARealTimeSpanLoadsAtOnce) {
    // Values from both ends of the range: 100 is already too high and 0 too low to give a gradual
    // load. Each must produce a single Complete report on the first step, with no Loading report
    // before it.
    for (float timeCompleted : {100.0f, 250.0f, 0.0f, -1.0f}) {
        reports.clear();
        director().LoadSceneFake("DirectorLevel", false, timeCompleted, LoadSceneMode::Single, RecordProgress());
        world.Step();
        EXPECT_EQ(reports, (std::vector<std::pair<State, float>>{{State::Complete, 1.0f}})) << timeCompleted;
    }
}

TEST_F(DirectorManagerTest, FakeProgressHoldsWhileTheTimeScaleIsZero) {
    // Passes true where the other fake loads pass false. With it, progress stops at time scale
    // zero.
    director().LoadSceneFake("DirectorLevel", true, 2.0f, LoadSceneMode::Single, RecordProgress());
    world.Step(3);
    world.SetTimeScale(0.0f);
    world.Step();
    const float held = reports.back().second;
    world.Step(5);
    // The routine keeps reporting while it is held. After 3 + 1 + 5 = 9 frames there are nine
    // reports, so i runs from 4 to 8, the five frames stepped after the held value was taken.
    // Exact float equality is right here because nothing may be added.
    for (size_t i = reports.size() - 5; i < reports.size(); ++i) EXPECT_EQ(reports[i].second, held);
    world.SetTimeScale(1.0f);
    world.Step();
    EXPECT_GT(reports.back().second, held);
}

TEST_F(DirectorManagerTest, WholeNumberNamesStandForBuildIndices) {
    director().LoadSceneFake("1", false, 100.0f, LoadSceneMode::Single, RecordProgress());
    // The first frame runs the routine and the second lets the scene become active.
    world.Step(2);
    EXPECT_EQ(ActiveScene(), "DirectorLevel");

    // An index past the end, a negative number and an unknown name fail alike, and the log repeats
    // the text as it was passed in.
    for (const char* name : {"7", "-1", "missing"}) {
        reports.clear();
        world.logs().Clear();
        director().LoadSceneFake(name, false, 100.0f, LoadSceneMode::Single, RecordProgress());
        world.Step();
        ASSERT_EQ(reports.size(), 1u) << name;
        EXPECT_EQ(reports[0].first, State::Failed) << name;
        EXPECT_TRUE(world.logs().Contains(std::string("Scene failed to load: ") + name)) << name;
    }
}

TEST_F(DirectorManagerTest, MissingScenesAreReportedFailedByEveryLoad) {
    director().LoadScene("missing", LoadSceneMode::Single, Record());
    // The immediate load reports before any frame is stepped. It fails before logging that loading
    // has begun, which the next check confirms.
    EXPECT_EQ(states, std::vector<State>{State::Failed});
    EXPECT_FALSE(world.logs().Contains("Loading scene: missing"));

    states.clear();
    director().LoadSceneAsync("missing", LoadSceneMode::Single, Record());
    world.Step();
    // The background load announces Loading even for an unknown scene, so callers must expect
    // Failed as a second state.
    EXPECT_EQ(states, (std::vector<State>{State::Loading, State::Failed}));

    world.logs().Clear();
    director().RestartScene("missing");
    director().LoadScene("missing", LoadSceneMode::Single);  // no callback: no crash
    // One message comes from RestartScene and one from LoadScene. Clearing the log beforehand
    // keeps the earlier failures out of the count.
    EXPECT_EQ(world.logs().CountContaining("Scene failed to load: missing"), 2);
    world.Step();
    EXPECT_EQ(ActiveScene(), "Test") << "nothing was loaded";
}

TEST_F(DirectorManagerTest, BackgroundLoadLogsOneProgressLinePerFrameAndActivatesAtNinetyPercent) {
    director().LoadSceneAsync("DirectorLevel", LoadSceneMode::Single, Record());
    world.Step();
    EXPECT_EQ(states, std::vector<State>{State::Loading});
    // Waits for the second state, which ends the load, for at most 60 frames.
    for (int frame = 0; frame < 60 && states.size() < 2; ++frame) {
        const int before = world.logs().CountContaining("Loading progress: ");
        world.Step();
        // An upper bound rather than equality, because a frame may pass without logging progress.
        EXPECT_LE(world.logs().CountContaining("Loading progress: "), before + 1);
    }
    EXPECT_EQ(states, (std::vector<State>{State::Loading, State::Complete}));
    EXPECT_EQ(ActiveScene(), "DirectorLevel");
    EXPECT_TRUE(world.logs().Contains("Scene loaded and activated: DirectorLevel"));
    // Activation is allowed in the frame the progress reaches 0.9, so only
    // that frame logs it.
    EXPECT_EQ(world.logs().CountContaining("Loading progress: 0.9"), 1);
}

TEST_F(DirectorManagerTest, HasSceneLooksAtTheFirstLoadedSceneOnly) {
    director().LoadScene("DirectorHome", LoadSceneMode::Single, Record());
    world.Step();
    director().LoadScene("DirectorLevel", LoadSceneMode::Additive, Record());
    world.Step();
    EXPECT_EQ(states, (std::vector<State>{State::Complete, State::Complete}));
    // DirectorHome was loaded in Single mode and so comes first. DirectorLevel is loaded too,
    // added after it, yet HasScene answers false for it.
    EXPECT_TRUE(director().HasScene("DirectorHome"));
    EXPECT_FALSE(director().HasScene("DirectorLevel"));

    // A repeated additive load is answered in the log at once, without a frame being stepped.
    director().LoadScene("DirectorHome", LoadSceneMode::Additive);
    EXPECT_TRUE(world.logs().Contains("Scene already loaded: DirectorHome"));
}

TEST_F(DirectorManagerTest, UnloadReportsFailedWhenNothingWasUnloaded) {
    // DirectorLevel exists in the build list but is not loaded here, so there is nothing to
    // unload.
    director().UnloadScene("DirectorLevel", Record());
    world.Step();
    EXPECT_EQ(states, std::vector<State>{State::Failed});
    EXPECT_FALSE(world.logs().Contains("Scene unloaded: "));

    states.clear();
    director().LoadScene("DirectorLevel", LoadSceneMode::Additive);
    world.Step();
    // Unloading accepts a build index as text as well. The log line then shows "1", the text
    // passed in, not the scene's name.
    director().UnloadScene("1", Record());
    // Unloading may take several frames, so the loop waits up to ten for the callback.
    for (int frame = 0; frame < 10 && states.empty(); ++frame) world.Step();
    EXPECT_EQ(states, std::vector<State>{State::Complete});
    EXPECT_TRUE(world.logs().Contains("Scene unloaded: 1"));
    EXPECT_FALSE(SceneManager::GetSceneByName("DirectorLevel").IsValid());
}

} // namespace
} // namespace directortest
