/*
 * Checks how Input turns the raw state of a backend into held keys, down and up edges, touch
 * phases and a mouse simulated from touches. Most tests queue a script on an InputDriver, call
 * Frame once per step and read the static Input queries after it; RawBackend takes the driver's
 * place where a test needs exact raw reports or a failing poll. Input's state is global, so the
 * fixture resets it around each test. The number and order of Frame calls must match the queued
 * steps, or the checks look at the wrong frame.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Console.h"
#include "engine/core/FrameHooks.h"
#include "engine/base/RuntimeReset.h"
#include "engine/testing/InputDriver.h"

namespace {

using engine::Input;
using engine::InputFrame;
using engine::KeyCode;
using engine::RawTouch;
using engine::TouchPhase;
using engine::Vector2;
using engine::testing::InputDriver;
using engine::testing::PointerMode;

// The default step of Frame, one frame at 60 per second; tests that depend on time pass their own.
constexpr float kDt = 1.0f / 60.0f;

// Hands out prepared raw frames, one per poll; empty frames once they run out.
class RawBackend : public engine::InputBackend {
public:
    std::deque<InputFrame> frames;
    bool throwOnPoll = false;

    // Throws before the queue is touched, so a failing poll uses up no prepared frame. With an
    // empty queue the argument is left as it came, which gives an empty frame when the caller
    // passes one.
    void Poll(InputFrame& frame) override {
        if (throwOnPoll) {
            throw std::runtime_error("device lost");
        }
        if (!frames.empty()) {
            frame = frames.front();
            frames.pop_front();
        }
    }
};

InputFrame WithTouches(std::vector<RawTouch> touches) {
    InputFrame frame;
    frame.touches = std::move(touches);
    return frame;
}

// Keeps the order of Input::touches(), so comparing the result with a list checks the order of the
// fingers as well as their ids.
std::vector<int> FingerIds() {
    std::vector<int> ids;
    for (const auto& t : Input::touches()) {
        ids.push_back(t.fingerId);
    }
    return ids;
}

// Same order as FingerIds, so the two lists can be read side by side, entry by entry.
std::vector<TouchPhase> Phases() {
    std::vector<TouchPhase> phases;
    for (const auto& t : Input::touches()) {
        phases.push_back(t.phase);
    }
    return phases;
}

// Gives each test a cleared Input with a fresh scripted driver as its backend.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before SetBackend, because a reset also removes the backend.
        engine::RuntimeReset::ResetAll();
        driver = std::make_shared<InputDriver>();
        Input::SetBackend(driver);
    }
    // Clears the state again so that a backend or setting from this test does not reach tests
    // outside this fixture.
    void TearDown() override { engine::RuntimeReset::ResetAll(); }

    static void Frame(float dt = kDt) { Input::SampleFrame(dt); }

    // Shared with Input, so a test can go on queuing commands after the backend has been set.
    std::shared_ptr<InputDriver> driver;
};

// --- mouse edges -----------------------------------------------------------

struct MouseEdgeCase {
    const char* name;
    PointerMode mode;
};

// Runs one script with a finger and with a real mouse; both must give the same mouse button
// results.
class InputMouseEdgeTest : public InputTest, public ::testing::WithParamInterface<MouseEdgeCase> {};

TEST_P(InputMouseEdgeTest, DownAndUpLastExactlyOneSampledFrame) {
    driver->SetPointerMode(GetParam().mode);
    driver->Press(Vector2{30.0f, 40.0f});
    driver->Idle(2);
    driver->Release();

    struct Expected {
        bool held, down, up;
    };
    // One row per sampled frame. Down and up are true in a single row each, while held covers the
    // press and both idle frames.
    const Expected frames[] = {
        {true, true, false},    // press
        {true, false, false},   // idle
        {true, false, false},   // idle
        {false, false, true},   // release
        {false, false, false},  // after
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        Frame();
        EXPECT_EQ(Input::GetMouseButton(0), frames[i].held);
        EXPECT_EQ(Input::GetMouseButtonDown(0), frames[i].down);
        EXPECT_EQ(Input::GetMouseButtonUp(0), frames[i].up);
        // Mouse buttons can also be asked for as key codes, and the two ways must agree in every
        // frame.
        EXPECT_EQ(Input::GetKey(KeyCode::Mouse0), frames[i].held);
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Mouse0), frames[i].down);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Mouse0), frames[i].up);
        EXPECT_EQ(Input::anyKey(), frames[i].held);
        EXPECT_EQ(Input::anyKeyDown(), frames[i].down);
        EXPECT_FALSE(Input::GetMouseButton(1));
    }
    // The pointer keeps the place of the press after the release, in both modes.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 30.0f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 40.0f);
    EXPECT_FLOAT_EQ(Input::mousePosition().z, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(PointerModes, InputMouseEdgeTest,
                         ::testing::Values(MouseEdgeCase{"Touch", PointerMode::Touch},
                                           MouseEdgeCase{"Mouse", PointerMode::Mouse}),
                         [](const auto& info) { return std::string(info.param.name); });

// One finger is down, so index 1 is the first one past the end. Button and key queries answer
// false for a bad value, while GetTouch throws because it has no touch to return.
TEST_F(InputTest, OutOfRangeQueriesAreNeverPressedAndBadTouchIndexThrows) {
    driver->Press(Vector2{1.0f, 1.0f});
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButton(engine::kMouseButtonCount));
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    // Neither 9999 nor -3 is a real key; the casts stand for a number that reached the query
    // unchecked.
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(9999)));
    EXPECT_FALSE(Input::GetKeyDown(static_cast<KeyCode>(-3)));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_THROW(Input::GetTouch(1), std::out_of_range);
    EXPECT_THROW(Input::GetTouch(-1), std::out_of_range);
}

// --- touches ---------------------------------------------------------------

TEST_F(InputTest, TapGivesBeganThenEndedAndASimulatedClick) {
    driver->Tap(Vector2{100.0f, 200.0f});

    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, InputDriver::kPointerFingerId);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 100.0f);
    // A new touch has no earlier sample to measure from, so its first delta time is zero.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.0f);
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.0f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 200.0f);

    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    // In the frame of the lift the touch is still listed, but the simulated button already counts
    // as released.
    EXPECT_FALSE(Input::GetMouseButton(0));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // The pointer stays where the finger left.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 100.0f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 200.0f);
}

struct DragCase {
    Vector2 from, to;
    int frames;
};

// Runs the same drag checks over the paths listed below, which differ in direction and in number
// of frames.
class InputDragTest : public InputTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(InputDragTest, MovedPhasesCarryDeltasThatSumToTheDistance) {
    const DragCase c = GetParam();
    driver->Drag(c.from, c.to, c.frames);
    // A drag takes one step for the press, one per move and one for the lift: 4 move frames make 6
    // steps.
    EXPECT_EQ(driver->PendingSteps(), c.frames + 2);

    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    float sumX = 0.0f;
    float sumY = 0.0f;
    for (int k = 1; k <= c.frames; ++k) {
        SCOPED_TRACE(k);
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        const auto touch = Input::GetTouch(0);
        EXPECT_EQ(touch.phase, TouchPhase::Moved);
        EXPECT_FLOAT_EQ(touch.deltaTime, kDt);
        EXPECT_TRUE(Input::GetMouseButton(0));
        // The simulated mouse has to follow the finger within the same frame, not one frame later.
        EXPECT_FLOAT_EQ(Input::mousePosition().x, touch.position.x);
        sumX += touch.deltaPosition.x;
        sumY += touch.deltaPosition.y;
    }
    // The deltas are added up over several frames, so rounding can gather and the check allows a
    // small difference. On the first path the x deltas must add up to 110 - 10 = 100 and the y
    // deltas to 0.
    EXPECT_NEAR(sumX, c.to.x - c.from.x, 1e-3f);
    EXPECT_NEAR(sumY, c.to.y - c.from.y, 1e-3f);
    // The target is reached in the last Moved frame, before the lift is sampled.
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, c.to.x);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, c.to.y);

    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(driver->PendingSteps(), 0);
}

// The paths cover a straight drag, a single move frame that must carry the whole distance, and
// seven frames with a small x change of 0.75 beside a y change of -288.
INSTANTIATE_TEST_SUITE_P(Paths, InputDragTest,
                         ::testing::Values(DragCase{Vector2{10.0f, 10.0f}, Vector2{110.0f, 10.0f}, 4},
                                           DragCase{Vector2{0.0f, 0.0f}, Vector2{-30.0f, 70.0f}, 1},
                                           DragCase{Vector2{5.5f, 300.0f}, Vector2{6.25f, 12.0f}, 7}));

// The script takes five frames: both fingers down, 7 moves, 3 lifts, nothing, 7 moves again.
// Finger 3 is the first in the list and drives the mouse for as long as it is down.
TEST_F(InputTest, TwoFingersKeepTheirIdsAndOnlyThePrimaryDrivesTheMouse) {
    driver->Together([&] {
        driver->TouchBegin(3, Vector2{10.0f, 10.0f});
        driver->TouchBegin(7, Vector2{50.0f, 50.0f});
    });
    driver->TouchMove(7, Vector2{60.0f, 50.0f});
    driver->TouchEnd(3);
    // Leaves a frame in which finger 3 is gone and finger 7 rests, the moment at which the mouse
    // could wrongly pass to finger 7.
    driver->Idle();
    driver->TouchMove(7, Vector2{70.0f, 50.0f});

    Frame();
    EXPECT_EQ(FingerIds(), (std::vector<int>{3, 7}));
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Began}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 10.0f);

    Frame();
    EXPECT_EQ(FingerIds(), (std::vector<int>{3, 7}));
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Moved}));
    // Finger 7 went from 50 to 60, while the mouse stays at finger 3's 10.
    EXPECT_FLOAT_EQ(Input::GetTouch(1).deltaPosition.x, 10.0f);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 10.0f);

    Frame();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended, TouchPhase::Stationary}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // The finger still down does not take over the mouse: no phantom click.
    Frame();
    EXPECT_EQ(FingerIds(), (std::vector<int>{7}));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
    Frame();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Moved}));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    // Finger 7 is at 70 by now, yet the pointer still stands where finger 3 lifted.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 10.0f);
}

// The first report of finger 4 already has its lifted flag set. Input must spread this over two
// frames, Began and then Ended, or game code would miss the tap.
TEST_F(InputTest, TouchThatComesDownAndLiftsWithinOnePollIsStillSeen) {
    auto raw = std::make_shared<RawBackend>();
    raw->frames.push_back(WithTouches({RawTouch{4, Vector2{8.0f, 9.0f}, true, false}}));
    Input::SetBackend(raw);

    Frame();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The prepared frames are used up here, so the Ended phase has to come from what Input
    // remembered.
    Frame();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, EndingsReportedOnceThenTheTouchIsGone) {
    struct Case {
        const char* name;
        // A finger id of -1 stands for a frame with no touches in it, which is how a finger
        // vanishes without a lift.
        RawTouch ending;  // the frame after the finger came down
        TouchPhase phase;
    };
    const Case cases[] = {
        {"lifted", RawTouch{1, Vector2{5.0f, 6.0f}, true, false}, TouchPhase::Ended},
        {"cancelled", RawTouch{1, Vector2{5.0f, 6.0f}, false, true}, TouchPhase::Canceled},
        {"vanished", RawTouch{-1, Vector2{}, false, false}, TouchPhase::Canceled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one test, so the state and backend of the case before must be cleared
        // here; SetUp runs just once for all of them.
        engine::RuntimeReset::ResetAll();
        auto raw = std::make_shared<RawBackend>();
        raw->frames.push_back(WithTouches({RawTouch{1, Vector2{5.0f, 6.0f}, false, false}}));
        raw->frames.push_back(c.ending.fingerId < 0 ? WithTouches({}) : WithTouches({c.ending}));
        // A backend that repeats the lift must not bring the finger back.
        raw->frames.push_back(c.ending.fingerId < 0 ? WithTouches({}) : WithTouches({c.ending}));
        Input::SetBackend(raw);

        Frame();
        EXPECT_TRUE(Input::GetMouseButtonDown(0));
        Frame();
        EXPECT_EQ(Phases(), (std::vector<TouchPhase>{c.phase}));
        // Holds for the vanished finger too, whose last frame brings no position: the last known
        // one is kept.
        EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 5.0f);
        // The simulated button is released for a cancelled touch as well, otherwise it would stay
        // held with no finger down.
        EXPECT_TRUE(Input::GetMouseButtonUp(0));
        Frame();
        EXPECT_EQ(Input::touchCount(), 0);
        EXPECT_FALSE(Input::GetMouseButton(0));
    }
}

// The two reports share an id and differ in position, so x shows which one was kept: 1 for the
// first, 9 for the second.
TEST_F(InputTest, FingerReportedTwiceInAFrameKeepsTheFirstAndLogs) {
    auto capture = std::make_shared<engine::CaptureSink>();
    engine::Console::AddSink(capture);
    auto raw = std::make_shared<RawBackend>();
    raw->frames.push_back(WithTouches({RawTouch{2, Vector2{1.0f, 1.0f}, false, false},
                                       RawTouch{2, Vector2{9.0f, 9.0f}, false, false}}));
    Input::SetBackend(raw);

    Frame();
    // Removed before the checks, because a failing ASSERT returns from the test at once and would
    // leave the sink in place.
    engine::Console::RemoveSink(capture);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 1.0f);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Error, "finger 2 was reported twice"));
}

struct TapCountCase {
    const char* name;
    float gapSeconds;  // from the first lift to the second touch
    Vector2 second;
    int expected;
};

class InputTapCountTest : public InputTest, public ::testing::WithParamInterface<TapCountCase> {};

// Taps once, waits, taps again and reads the count on the second touch. The first touch always
// counts 1, and a second one that comes too late or too far away starts again at 1.
TEST_P(InputTapCountTest, QuickTapsAtOnePlaceCountUp) {
    const TapCountCase c = GetParam();
    driver->Tap(Vector2{100.0f, 100.0f});
    driver->Idle();  // the touch is removed in this frame
    driver->Tap(c.second);

    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
    Frame();  // lifted
    // The gap is split over the empty frame and the frame in which the second touch begins, so 0.2
    // seconds are sampled as 0.1 and 0.1.
    Frame(c.gapSeconds / 2.0f);
    Frame(c.gapSeconds / 2.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).tapCount, c.expected);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).tapCount, c.expected);  // kept until the touch ends
}

// The close tap is 10 and 5 units off, about 11 in a straight line, and counts as 2. The other two
// break one condition each: 0.8 seconds at the same place, or 100 units away after 0.2 seconds.
INSTANTIATE_TEST_SUITE_P(
    Gaps, InputTapCountTest,
    ::testing::Values(TapCountCase{"SoonAndClose", 0.2f, Vector2{110.0f, 95.0f}, 2},
                      TapCountCase{"TooLate", 0.8f, Vector2{100.0f, 100.0f}, 1},
                      TapCountCase{"TooFar", 0.2f, Vector2{100.0f, 200.0f}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// An ignored finger has to be remembered until it lifts. Otherwise finger 2, which stays down
// through frame 4, would appear as a new touch as soon as finger 1 is gone.
TEST_F(InputTest, WithMultiTouchOffExtraFingersAreIgnoredUntilTheyLift) {
    Input::SetMultiTouchEnabled(false);
    driver->Together([&] {
        driver->TouchBegin(1, Vector2{10.0f, 10.0f});
        driver->TouchBegin(2, Vector2{20.0f, 20.0f});
    });
    driver->TouchEnd(1);
    driver->Idle();
    driver->TouchBegin(3, Vector2{30.0f, 30.0f});
    driver->TouchEnd(2);
    driver->TouchEnd(3);
    driver->Idle();
    driver->TouchBegin(2, Vector2{40.0f, 40.0f});

    Frame();
    EXPECT_EQ(FingerIds(), (std::vector<int>{1}));
    Frame();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended}));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);  // finger 2 is still down but stays ignored
    Frame();
    // Finger 1 has left, so a newly pressed finger is accepted even though the ignored finger 2 is
    // still down.
    EXPECT_EQ(FingerIds(), (std::vector<int>{3}));
    Frame();  // finger 2 lifts, unseen
    EXPECT_EQ(FingerIds(), (std::vector<int>{3}));
    Frame();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Ended}));
    Frame();
    Frame();
    EXPECT_EQ(FingerIds(), (std::vector<int>{2}));  // a fresh press of finger 2 counts again
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 40.0f);
}

// The setting is changed while two fingers are down and takes effect at the next sample: the first
// finger stays and the second ends as Canceled.
TEST_F(InputTest, TurningMultiTouchOffCancelsAllButOneTouch) {
    driver->Together([&] {
        driver->TouchBegin(1, Vector2{10.0f, 10.0f});
        driver->TouchBegin(2, Vector2{20.0f, 20.0f});
    });
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    Input::SetMultiTouchEnabled(false);
    Frame();
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Stationary, TouchPhase::Canceled}));
    Frame();
    // The driver still holds finger 2 down, so this also checks that a cancelled finger does not
    // come back.
    EXPECT_EQ(FingerIds(), (std::vector<int>{1}));
}

// The touch itself is still reported; the button, the key edge and the pointer must stay as the
// reset left them.
TEST_F(InputTest, WithoutMouseSimulationTouchesLeaveTheMouseAlone) {
    Input::SetSimulateMouseWithTouches(false);
    driver->Tap(Vector2{100.0f, 100.0f});
    Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 0.0f);
}

// Two sources can set the pointer. The mouse position counts when it changes, so a resting mouse
// does not pull the pointer back after a touch has moved it.
TEST_F(InputTest, RealMouseMovesThePointerOnlyWhenItMoves) {
    driver->SetPointerMode(PointerMode::Mouse);
    driver->MoveTo(Vector2{5.0f, 5.0f});  // hover
    Frame();
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 5.0f);
    EXPECT_FALSE(Input::GetMouseButton(0));

    driver->SetPointerMode(PointerMode::Touch);
    // The hover gives no touch but still takes up a step, so the tap's press falls in the second
    // frame from here.
    driver->MoveTo(Vector2{60.0f, 60.0f});  // a finger cannot hover
    driver->Tap(Vector2{80.0f, 90.0f});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 5.0f);
    Frame();
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 80.0f);
    // This frame samples the lift and the next one has no touch left, which is when a resting
    // mouse at 5 could take the pointer back.
    Frame();
    Frame();
    // The mouse did not move, so the pointer stays where the finger lifted.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 80.0f);

    driver->SetPointerMode(PointerMode::Mouse);
    // The mouse has now really moved, from 5 to 20, so it takes the pointer over again.
    driver->MoveTo(Vector2{20.0f, 25.0f});
    Frame();
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 20.0f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 25.0f);
}

// --- keys ------------------------------------------------------------------

class InputKeyTest : public InputTest, public ::testing::WithParamInterface<KeyCode> {};

// PressKey takes two frames, down and up, so the script fills five rows and the sixth shows that
// nothing lingers. The key goes down again in the frame right after its release, and that must
// count as a new down edge.
TEST_P(InputKeyTest, HeldDownAndUp) {
    const KeyCode key = GetParam();
    driver->KeyDown(key);
    driver->Idle();
    driver->KeyUp(key);
    driver->PressKey(key);

    struct Expected {
        bool held, down, up;
    };
    const Expected frames[] = {
        {true, true, false},   {true, false, false}, {false, false, true},
        {true, true, false},   {false, false, true}, {false, false, false},
    };
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        SCOPED_TRACE(i);
        Frame();
        EXPECT_EQ(Input::GetKey(key), frames[i].held);
        EXPECT_EQ(Input::GetKeyDown(key), frames[i].down);
        EXPECT_EQ(Input::GetKeyUp(key), frames[i].up);
        EXPECT_EQ(Input::anyKey(), frames[i].held);
        EXPECT_EQ(Input::anyKeyDown(), frames[i].down);
        // A is among the tested keys, so B is used as the key that must stay up in that case.
        const KeyCode other = key == KeyCode::A ? KeyCode::B : KeyCode::A;
        EXPECT_FALSE(Input::GetKey(other));
    }
}

// Mouse0 and Mouse2 are in the list because button codes have to behave like any other key when
// they are driven through KeyDown.
INSTANTIATE_TEST_SUITE_P(Keys, InputKeyTest,
                         ::testing::Values(KeyCode::A, KeyCode::Z, KeyCode::Space, KeyCode::Return,
                                           KeyCode::Alpha0, KeyCode::Alpha9, KeyCode::LeftShift, KeyCode::F12,
                                           KeyCode::Escape, KeyCode::Mouse0, KeyCode::Mouse2));

// The drag needs four frames: press, two moves and lift. Together lasts as long as its longest
// part, so the key is released in the fifth frame, after the lift.
TEST_F(InputTest, KeyHeldDuringADragInTheSameFrames) {
    driver->Together([&] {
        driver->KeyDown(KeyCode::LeftControl);
        driver->Drag(Vector2{0.0f, 0.0f}, Vector2{10.0f, 0.0f}, 2);
    });
    driver->KeyUp(KeyCode::LeftControl);

    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftControl));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    Frame();
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftControl));
}

// --- backend, reset, frame hook ---------------------------------------------

TEST_F(InputTest, RemovingTheBackendReleasesEverything) {
    driver->Together([&] {
        driver->KeyDown(KeyCode::Space);
        driver->TouchBegin(5, Vector2{1.0f, 2.0f});
    });
    Frame();
    // With no backend the next sample counts as a frame with nothing pressed: the key gets its up
    // edge, and the touch ends as Canceled because no lift was reported.
    Input::SetBackend(nullptr);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Canceled}));
    // The up edges and the cancelled touch last one frame, after which nothing is held.
    Frame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::touchSupported());
}

// The error passes through SampleFrame to the caller. Input must not be half updated at that
// point, so K still shows its down edge and the touch is still Began, as after the last good
// frame.
TEST_F(InputTest, BackendThatThrowsLeavesThePreviousFrameInPlace) {
    auto raw = std::make_shared<RawBackend>();
    InputFrame held;
    held.SetKey(KeyCode::K, true);
    held.touches.push_back(RawTouch{1, Vector2{3.0f, 3.0f}, false, false});
    raw->frames.push_back(held);
    Input::SetBackend(raw);
    Frame();

    // Frame 1 went through normally; from here on the poll fails.
    raw->throwOnPoll = true;
    EXPECT_THROW(Frame(), std::runtime_error);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::K));
    EXPECT_EQ(Phases(), (std::vector<TouchPhase>{TouchPhase::Began}));
}

// Fills each kind of state first, a key, a touch, a mouse button and both settings, so that the
// checks after the reset cannot pass just because nothing was set.
TEST_F(InputTest, ResetClearsStateBackendAndSettings) {
    driver->Together([&] {
        driver->KeyDown(KeyCode::Q);
        driver->TouchBegin(1, Vector2{50.0f, 60.0f});
        driver->MouseButtonDown(2);
    });
    Frame();
    // Both settings are on by default, so they are turned off here to show that the reset turns
    // them on again.
    Input::SetMultiTouchEnabled(false);
    Input::SetSimulateMouseWithTouches(false);
    ASSERT_TRUE(Input::anyKey());
    ASSERT_TRUE(Input::touchSupported());

    // Clears at once: the queries below run before another frame is sampled.
    engine::RuntimeReset::ResetAll();

    EXPECT_EQ(Input::backend(), nullptr);
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 0.0f);
    EXPECT_FALSE(Input::touchSupported());
    EXPECT_TRUE(Input::multiTouchEnabled());
    EXPECT_TRUE(Input::simulateMouseWithTouches());

    // Nothing comes back on the next frame, and no stale up edges appear.
    Frame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Q));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SamplingRunsAtTheInputPhaseOfTheFrame) {
    driver->Tap(Vector2{1.0f, 1.0f});
    // Goes through the frame hooks and not through SampleFrame, so it fails if Input is not hooked
    // to this phase, or if the reset in SetUp took the hook away.
    engine::FrameHooks::Run(engine::FramePhase::SampleInput);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1);
}

// The finger moves in both bad frames, and the last check shows that the movement still counts
// while the time is zero.
TEST_F(InputTest, BadDeltaTimesCountAsZero) {
    driver->TouchBegin(1, Vector2{0.0f, 0.0f});
    driver->TouchMove(1, Vector2{1.0f, 0.0f});
    driver->TouchMove(1, Vector2{2.0f, 0.0f});
    Frame();
    Frame(-1.0f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.0f);
    // Comparisons with NaN are false, so a plain test for a negative time would let this value
    // through.
    Frame(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 0.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
}

} // namespace
