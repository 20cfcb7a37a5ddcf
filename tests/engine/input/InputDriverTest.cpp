/*
 * Checks the scripted input source by polling it by hand, without the Input class in between.
 * Commands are queued first and nothing happens until Poll, which plays one step and writes the
 * state held at that moment into the frame. The tests therefore queue a script, then read the
 * frames one by one. Bad arguments are refused when a command is queued, while commands that do
 * not fit the finger state fail during polling.
 */
#include "engine/testing/InputDriver.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/input/InputFrame.h"

namespace {

using engine::InputFrame;
using engine::KeyCode;
using engine::Vector2;
using engine::testing::InputDriver;
using engine::testing::PointerMode;

// Starts from a fresh frame on each call, so whatever a test finds in it was written by that one
// Poll, held keys and fingers included.
InputFrame PollOnce(InputDriver& driver) {
    InputFrame frame;
    driver.Poll(frame);
    return frame;
}

TEST(InputDriverTest, CommandsRunInSequenceAndTogetherStartsThemInOneFrame) {
    InputDriver driver;
    driver.Together([&] {
        driver.Tap(Vector2{1.0f, 1.0f});
        driver.TouchBegin(9, Vector2{2.0f, 2.0f});
    });
    driver.PressKey(KeyCode::E);  // after the tap's release
    // Steps are counted in frames, not in commands: tap press with the touch, tap lift, key down,
    // key up make 4.
    EXPECT_EQ(driver.PendingSteps(), 4);

    InputFrame f = PollOnce(driver);
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_EQ(f.touches[0].fingerId, InputDriver::kPointerFingerId);
    EXPECT_EQ(f.touches[1].fingerId, 9);
    EXPECT_FALSE(f.touches[0].lifted);

    f = PollOnce(driver);
    ASSERT_EQ(f.touches.size(), 2u);
    EXPECT_TRUE(f.touches[0].lifted);
    EXPECT_FALSE(f.Key(KeyCode::E));

    f = PollOnce(driver);
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].fingerId, 9);
    EXPECT_TRUE(f.Key(KeyCode::E));

    f = PollOnce(driver);
    EXPECT_FALSE(f.Key(KeyCode::E));
    EXPECT_EQ(driver.PendingSteps(), 0);

    // With the script used up the held state stays.
    f = PollOnce(driver);
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_FLOAT_EQ(f.touches[0].position.x, 2.0f);
}

TEST(InputDriverTest, MouseModeDrivesTheMouseAndNotTouches) {
    InputDriver driver(PointerMode::Mouse);
    driver.Press(Vector2{4.0f, 5.0f});
    // Queued after the press, so it takes effect in the second frame, where the key code Mouse1
    // shows up as button index 1.
    driver.KeyDown(KeyCode::Mouse1);
    const InputFrame f1 = PollOnce(driver);
    EXPECT_TRUE(f1.hasMouse);
    EXPECT_TRUE(f1.mouseButtons[0]);
    EXPECT_FLOAT_EQ(f1.mousePosition.y, 5.0f);
    EXPECT_TRUE(f1.touches.empty());
    const InputFrame f2 = PollOnce(driver);
    EXPECT_TRUE(f2.mouseButtons[1]);
}

TEST(InputDriverTest, ScriptMisuseIsReported) {
    InputDriver driver;
    EXPECT_THROW(driver.Drag(Vector2{}, Vector2{1.0f, 0.0f}, 0), std::invalid_argument);
    EXPECT_THROW(driver.Idle(-1), std::invalid_argument);
    EXPECT_THROW(driver.KeyDown(KeyCode::None), std::invalid_argument);
    EXPECT_THROW(driver.MouseButtonDown(3), std::invalid_argument);
    // A refused command must leave nothing in the queue.
    EXPECT_EQ(driver.PendingSteps(), 0);

    struct Case {
        const char* name;
        void (*script)(InputDriver&);
    };
    const Case cases[] = {
        {"begin twice", [](InputDriver& d) { d.TouchBegin(1, Vector2{}); d.TouchBegin(1, Vector2{}); }},
        {"move unknown", [](InputDriver& d) { d.TouchMove(4, Vector2{}); }},
        {"end unknown", [](InputDriver& d) { d.TouchEnd(4); }},
        {"end twice",
         [](InputDriver& d) {
             // Together puts the begin and both ends into one frame, so the second end meets a
             // finger already lifted in that frame.
             d.Together([&] {
                 d.TouchBegin(1, Vector2{});
                 d.TouchEnd(1);
                 d.TouchEnd(1);
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputDriver d;
        // Runs outside the EXPECT_THROW, so queuing these scripts must not throw; the error
        // belongs to the polling below.
        c.script(d);
        // Polls until the script is used up because the faulty step need not be the first: in
        // "begin twice" the first begin is valid.
        EXPECT_THROW(while (d.PendingSteps() > 0) PollOnce(d), std::logic_error);
    }
}

} // namespace
