/*
 * Drives the backend that turns held number keys into touches, with a fake inner backend supplying
 * the keys and a lambda supplying each key's point. Every poll starts from a fresh frame, so a
 * touch seen in two polls comes from state the backend itself keeps.
 */
#include "app/KeyFingers.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/input/InputFrame.h"
#include "engine/input/KeyCode.h"

namespace keyfingerstest {

using player::KeyFingersBackend;

// The window's state of one poll: the keys held.
class HeldKeys : public engine::InputBackend {
public:
    std::vector<engine::KeyCode> held;
    void Poll(engine::InputFrame& frame) override {
        for (engine::KeyCode key : held) frame.SetKey(key, true);
    }
};

TEST(KeyFingers, AHeldKeyTouchesAtItsPointAndLiftsOnceWhenLetGo) {
    auto keys = std::make_shared<HeldKeys>();
    bool pianoRuns = true;
    // The key number counts from 0: Alpha1 arrives as 0 and gives x = 100, Alpha3 arrives as 2 and
    // gives x = 300. An empty answer means there is no point to touch.
    KeyFingersBackend backend(keys, [&](int key) -> std::optional<engine::Vector2> {
        if (!pianoRuns) return std::nullopt;
        return engine::Vector2(100.0f * (key + 1), 50.0f);
    });
    auto poll = [&] {
        engine::InputFrame frame;
        backend.Poll(frame);
        return frame.touches;
    };

    keys->held = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha3, engine::KeyCode::Alpha4};
    std::vector<engine::RawTouch> touches = poll();
    // Three keys are held but Alpha4 makes no touch.
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 101);
    EXPECT_EQ(touches[0].position, engine::Vector2(100.0f, 50.0f));
    EXPECT_EQ(touches[1].fingerId, 103);
    EXPECT_EQ(touches[1].position, engine::Vector2(300.0f, 50.0f));

    keys->held = {engine::KeyCode::Alpha3};
    touches = poll();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 101);
    EXPECT_TRUE(touches[0].lifted);
    EXPECT_FALSE(touches[1].lifted);
    // Only finger 103 is left, as its key is still held.
    EXPECT_EQ(poll().size(), 1u) << "a lifted finger is listed once";

    // No piano: a held key touches nothing, and a finger that was down lifts.
    pianoRuns = false;
    touches = poll();
    ASSERT_EQ(touches.size(), 1u);
    EXPECT_TRUE(touches[0].lifted);
    EXPECT_TRUE(poll().empty());
}

} // namespace keyfingerstest
