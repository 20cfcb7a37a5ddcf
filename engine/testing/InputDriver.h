#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <vector>

#include "engine/input/InputBackend.h"
#include "engine/input/InputFrame.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"

namespace engine::testing {

// What the pointer helpers (Press, Release, MoveTo, Tap, Drag) act on.
enum class PointerMode {
    Touch,  // finger kPointerFingerId; the mouse follows through touch simulation
    Mouse,  // mouse button 0 and the mouse position
};

// A scripted input backend for tests. Every command appends steps to a
// queue; each poll (one per sampled frame) consumes one step and then reports
// what is held. Commands run one after another: Press then Release is a
// press in one frame and a release in the next. Commands given inside
// Together() all start in the same frame instead, so two fingers can come
// down at once, or a key can be held during a drag. With the queue empty the
// held state simply stays.
//
//   auto driver = std::make_shared<engine::testing::InputDriver>();
//   engine::Input::SetBackend(driver);
//   driver->Drag({10, 10}, {110, 10}, 4);   // 6 frames: down, 4 moves, up
//
// Misuse of the script (a finger that begins twice, a drag of 0 frames)
// throws std::logic_error or std::invalid_argument.
class InputDriver : public InputBackend {
public:
    static constexpr int kPointerFingerId = 0;

    explicit InputDriver(PointerMode mode = PointerMode::Touch);

    void SetPointerMode(PointerMode mode) { _mode = mode; }
    PointerMode pointerMode() const { return _mode; }
    void SetTouchSupported(bool supported) { _touchSupported = supported; }

    // The primary pointer. Press on a pointer already down moves it; MoveTo
    // in touch mode with no finger down does nothing (a finger cannot hover).
    void Press(Vector2 position);
    void Release();
    void MoveTo(Vector2 position);
    // Down in one frame, up in the next.
    void Tap(Vector2 position);
    // Down at `from`, then `frames` frames moving in equal steps to `to`, then
    // up at `to`: frames + 2 frames in all. Throws unless frames >= 1.
    void Drag(Vector2 from, Vector2 to, int frames);

    // Single fingers by id.
    void TouchBegin(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId);
    void TouchCancel(int fingerId);

    // Mouse buttons 0 to 2, independent of the pointer mode.
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);

    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // Down in one frame, up in the next.
    void PressKey(KeyCode key);

    // Frames in which nothing changes.
    void Idle(int frames = 1);

    // Runs `commands` so that every command they give starts in the same frame.
    void Together(const std::function<void()>& commands);

    // Steps not yet consumed.
    int PendingSteps() const { return static_cast<int>(_steps.size()); }

    void Poll(InputFrame& frame) override;
    bool TouchSupported() const override { return _touchSupported; }

private:
    enum class ActionKind {
        None,
        FingerDown,
        FingerMove,
        FingerUp,
        FingerCancel,
        MouseMove,
        MouseDown,
        MouseUp,
        KeyDown,
        KeyUp,
    };

    struct Action {
        ActionKind kind = ActionKind::None;
        int id = 0;           // finger id or mouse button
        Vector2 position{};
        KeyCode key = KeyCode::None;
        bool strict = false;  // the finger must (not) be down already, else the script is wrong
    };

    struct Finger {
        int id = 0;
        Vector2 position{};
        bool lifting = false;    // report once more as lifted, then forget
        bool canceling = false;  // report once more as cancelled, then forget
    };

    // Adds `action` to the `offset`-th step of the command being given.
    void Add(std::size_t offset, Action action);
    // The absolute index of the step the current command starts at.
    std::uint64_t CommandStart() const;
    void Apply(const Action& action);
    Finger* FindFinger(int id);

    PointerMode _mode;
    bool _touchSupported = true;

    std::deque<std::vector<Action>> _steps;
    std::uint64_t _consumed = 0;        // steps already polled
    int _togetherDepth = 0;
    std::uint64_t _togetherStart = 0;   // absolute step index of the open Together

    std::vector<Finger> _fingers;       // in the order they came down
    Vector2 _mousePosition{};
    bool _mouseButtons[kMouseButtonCount] = {};
    std::set<KeyCode> _keys;
};

} // namespace engine::testing
