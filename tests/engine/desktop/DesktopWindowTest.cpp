/*
 * Checks how the desktop window passes size, density, minimising, focus and closing on to the
 * screen values, the render surface and the scripts. Some tests change the real SDL window, others
 * push window events, and a step of the world then delivers the change. A probe component records
 * the callbacks in order, so the tests can check both that they came and that none came twice.
 * Tests that depend on a driver or display the machine may not have skip themselves.
 */
#include "engine/desktop/DesktopWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Player.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSurface.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/desktop/DesktopTestSupport.h"
#include "tests/engine/ui/events/UiEventsTestSupport.h"

namespace desktoptest {

using engine::Screen;

// Writes the application callbacks it hears.
class AppProbe : public engine::Behaviour {
    ENGINE_OBJECT(AppProbe, engine::Behaviour, "DesktopTest", 0)

public:
    std::vector<std::string> heard;
    int frames = 0;

protected:
    void Update() override { ++frames; }
    void OnApplicationFocus(bool focus) override { heard.push_back(focus ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

class DesktopWindowTest : public DesktopTest {
protected:
    AppProbe* Probe() { return engine::GameObject::Create("probe")->AddComponent<AppProbe>(); }
};

TEST_F(DesktopWindowTest, TheDrawableSizeIsTheScreenFromTheStartAndOnResize) {
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    engine::Canvas* canvas = uievents::MakeCanvas("Root");
    world.Step();

    // Resizes through SDL itself, so the change arrives the way a user's drag would bring it, and
    // counts once a step has handled it.
    SDL_SetWindowSize(window->handle(), 600, 800);
    world.Step();
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 800);
    const engine::Rect root = canvas->GetComponent<engine::RectTransform>()->rect();
    EXPECT_EQ(root.width, 600.0f) << "the root canvas refits";
    EXPECT_EQ(root.height, 800.0f);

    PushButton(10, 20, true);
    world.Step();
    // The flip uses the current height: 800 - 20 = 780, where the old height would give 940.
    EXPECT_EQ(engine::Input::mousePosition().y, 780.0f) << "the mouse maps through the new height";
}

TEST_F(DesktopWindowTest, ADpiOfTheSettingsStandsForTheDisplaysThroughResizes) {
    engine::DesktopWindowSettings settings;
    settings.fitToDisplay = false;
    settings.dpi = 420.0f;
    Reopen(settings);
    EXPECT_EQ(Screen::dpi(), 420.0f);
    SDL_SetWindowSize(window->handle(), 600, 800);
    world.Step();
    // Makes sure the resize really arrived; otherwise an unchanged density would prove nothing.
    ASSERT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::dpi(), 420.0f);
}

TEST_F(DesktopWindowTest, MinimisedItKeepsItsSizeDrawsNothingAndPauses) {
    AppProbe* probe = Probe();
    world.Step();
    // Whether frames are drawn at all depends on the driver, so the state before minimising is
    // remembered and compared later instead of assumed.
    const bool drewBefore = window->drawing();
    engine::RenderSurface* surfaceBefore = engine::RenderSurface::Current();
    // Cleared here so that the later count covers just the minimised frames.
    world.logs().Clear();

    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    // A minimised window may report a size of zero. The screen must keep 540 by 960, or layout
    // would be worked out for an empty area.
    PushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, 0, 0);
    // Five frames, so an error written once per frame would show up in the count.
    world.Step(5);
    EXPECT_TRUE(window->minimized());
    EXPECT_FALSE(window->drawing());
    EXPECT_EQ(engine::RenderSurface::Current(), nullptr);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_EQ(world.logs().Count(engine::LogLevel::Error), 0)
        << "no line per frame for the lost size: " << ::testing::PrintToString(world.logs().Messages(engine::LogLevel::Error));

    PushWindow(SDL_WINDOWEVENT_RESTORED);
    world.Step();
    EXPECT_FALSE(window->minimized());
    EXPECT_EQ(window->drawing(), drewBefore);
    EXPECT_EQ(engine::RenderSurface::Current(), surfaceBefore);
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"pause", "resume"}));
}

// SDL's offscreen driver makes a real GL ES context (through EGL): there the
// window's surface is what frames are drawn to, and minimised it is not attached.
TEST_F(DesktopWindowTest, WithAGlContextMinimisedDrawsNothing) {
#if defined(__SANITIZE_ADDRESS__)
    // SDL unloads the GL driver with the window, and what Mesa's driver kept
    // becomes unreachable: LeakSanitizer would blame the test for it.
    GTEST_SKIP() << "the GL driver's own allocations would read as leaks here";
#endif
    engine::DesktopWindowSettings settings;
    settings.fitToDisplay = false;
    // Replaces the window the fixture opened, which has the dummy driver, with one on the
    // offscreen driver.
    Reopen(settings, "offscreen");
    if (!window->hasGraphics()) GTEST_SKIP() << "no OpenGL ES through SDL's offscreen driver here";
    engine::RenderSurface* surface = engine::RenderSurface::Current();
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(surface->width(), 540);
    EXPECT_EQ(surface->height(), 960);

    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    world.Step(3);
    EXPECT_EQ(engine::RenderSurface::Current(), nullptr);
    PushWindow(SDL_WINDOWEVENT_RESTORED);
    world.Step();
    // The same pointer as before: minimising detaches the surface and restoring attaches it again,
    // without making a new one. Code that kept the pointer can go on using it.
    EXPECT_EQ(engine::RenderSurface::Current(), surface);
    EXPECT_TRUE(surface->MakeCurrent());
}

TEST_F(DesktopWindowTest, FocusChangesReachTheScripts) {
    AppProbe* probe = Probe();
    // One step per event, so the two changes are handled in separate frames and must be heard in
    // this order.
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    world.Step();
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    world.Step();
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"blur", "focus"}));
}

TEST_F(DesktopWindowTest, ClosingEndsTheRunWithOneQuit) {
    AppProbe* probe = Probe();
    world.Step();
    PushWindow(SDL_WINDOWEVENT_CLOSE);
    engine::Player::Run();
    // One update comes from the step above and one from the run, which finishes the frame that
    // handled the close and then stops. A missed close would leave the run going.
    EXPECT_EQ(probe->frames, 2) << "the run ends after the frame that saw the close";
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"quit"}));
}

TEST_F(DesktopWindowTest, TheDefaultSizeShrinksToNinetyPercentOfTheDisplay) {
    // Default settings, unlike the fixture's, let the window be fitted to the display.
    Reopen(engine::DesktopWindowSettings{});
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    int width = 0, height = 0;
    SDL_GetWindowSize(window->handle(), &width, &height);
    // Nothing has to shrink once 90 percent of the usable height reaches 960, which is from about
    // 1067 pixels up, so there is nothing to measure.
    if (usable.h * 0.9 >= 960) GTEST_SKIP() << "the dummy display is tall enough for the whole window";
    EXPECT_NEAR(height, usable.h * 0.9, 1.0);
    // Height and width shrink together. With 768 usable pixels the height is about 691 and the
    // width about 389, still close to 540 / 960 = 0.5625; the tolerances allow for whole pixels.
    EXPECT_NEAR(double(width) / height, 540.0 / 960.0, 0.01);
    EXPECT_EQ(Screen::height(), height);
}

// Does without the fixture, whose setup would open a working window first.
TEST(DesktopWindowStart, NoDisplayIsAnErrorWithSdlsReason) {
    engine::testing::World world;
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    auto window = engine::DesktopWindow::Open(engine::DesktopWindowSettings{}, error);
    // The environment belongs to the whole process, so the unusable driver name is replaced before
    // the checks and doesn't carry over to later tests.
    UseDummyDrivers();
    EXPECT_EQ(window, nullptr);
    EXPECT_FALSE(error.empty());
}

} // namespace desktoptest
