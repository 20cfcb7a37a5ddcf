/*
 * Turns script commands into a queue of steps and plays them back, one per poll, as held input
 * state. Add places an action by absolute step number: the first _consumed steps are past, the
 * following ones sit in _steps. Helpers that span several frames shift _togetherStart inside a
 * Together block and put it back afterwards. Poll takes the front step, has Apply change the
 * fingers, buttons and keys, then copies what is held into the frame. Errors in the order of
 * finger commands therefore surface at the poll, not at the command.
 */
#include "engine/testing/InputDriver.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine::testing {

namespace {

// Apply uses the button as an index into _mouseButtons without a check of its own. Testing it when
// the command is given keeps that index in range and points the error at the faulty script line.
void CheckMouseButton(int button) {
    if (button < 0 || button >= kMouseButtonCount) {
        throw std::invalid_argument("InputDriver: mouse button " + std::to_string(button) + " does not exist");
    }
}

} // namespace

InputDriver::InputDriver(PointerMode mode) : _mode(mode) {}

std::uint64_t InputDriver::CommandStart() const {
    // Outside Together a command starts just behind the last queued step: with 5 steps consumed
    // and 2 waiting, that is step 7. Inside, the commands share the block's start, however many
    // steps they have queued.
    return _togetherDepth > 0 ? _togetherStart : _consumed + _steps.size();
}

void InputDriver::Add(std::size_t offset, Action action) {
    const std::uint64_t absolute = CommandStart() + offset;
    // A step that was already polled (sampling inside Together) goes to the next one.
    const std::size_t index = absolute > _consumed ? static_cast<std::size_t>(absolute - _consumed) : 0;
    if (_steps.size() <= index) {
        // Steps created to fill a gap stay empty, and an empty step is a frame in which the held
        // state does not change.
        _steps.resize(index + 1);
    }
    // A None action has done its work once the queue is long enough, so it is not stored.
    if (action.kind != ActionKind::None) {
        _steps[index].push_back(action);
    }
}

void InputDriver::Together(const std::function<void()>& commands) {
    // Only the outermost block sets the start. A nested one inherits it, including a shift made by
    // Tap or Drag, which is how Press can open its own block inside them and still land in the
    // right frame.
    if (_togetherDepth == 0) {
        _togetherStart = _consumed + _steps.size();
    }
    ++_togetherDepth;
    // The destructor lowers the depth even when a command throws; otherwise later commands would
    // stay tied to this block's start.
    struct Close {
        int& depth;
        ~Close() { --depth; }
    } close{_togetherDepth};
    commands();
}

void InputDriver::Press(Vector2 position) {
    if (_mode == PointerMode::Touch) {
        Add(0, Action{ActionKind::FingerDown, kPointerFingerId, position, KeyCode::None, false});
    } else {
        // The move and the button share one step, so the button goes down at the new position and
        // not one frame after the move.
        Together([&] {
            Add(0, Action{ActionKind::MouseMove, 0, position, KeyCode::None, false});
            Add(0, Action{ActionKind::MouseDown, 0, position, KeyCode::None, false});
        });
    }
}

void InputDriver::Release() {
    if (_mode == PointerMode::Touch) {
        Add(0, Action{ActionKind::FingerUp, kPointerFingerId, {}, KeyCode::None, false});
    } else {
        Add(0, Action{ActionKind::MouseUp, 0, {}, KeyCode::None, false});
    }
}

void InputDriver::MoveTo(Vector2 position) {
    if (_mode == PointerMode::Touch) {
        Add(0, Action{ActionKind::FingerMove, kPointerFingerId, position, KeyCode::None, false});
    } else {
        Add(0, Action{ActionKind::MouseMove, 0, position, KeyCode::None, false});
    }
}

void InputDriver::Tap(Vector2 position) {
    Together([&] {
        Press(position);
        _togetherStart += 1;  // the release goes one frame later
        Release();
        _togetherStart -= 1;
    });
}

void InputDriver::Drag(Vector2 from, Vector2 to, int frames) {
    if (frames < 1) {
        throw std::invalid_argument("InputDriver::Drag: frames must be at least 1, got " + std::to_string(frames));
    }
    Together([&] {
        const std::uint64_t start = _togetherStart;
        Press(from);
        for (int k = 1; k <= frames; ++k) {
            // Step start + k holds the k-th move. From x = 10 to 110 in 4 frames, the moves go to
            // 35, 60, 85 and 110, and the release takes step start + 5.
            _togetherStart = start + static_cast<std::uint64_t>(k);
            const float t = static_cast<float>(k) / static_cast<float>(frames);
            // The last move uses the target itself, so rounding in the interpolation cannot leave
            // the pointer slightly off.
            MoveTo(k == frames ? to : Vector2::LerpUnclamped(from, to, t));
        }
        _togetherStart = start + static_cast<std::uint64_t>(frames) + 1;
        Release();
        // Restores the start for commands that follow in an enclosing Together; they would
        // otherwise begin at the release.
        _togetherStart = start;
    });
}

void InputDriver::TouchBegin(int fingerId, Vector2 position) {
    // The last field makes the action strict: Apply throws if the finger is already down, where
    // Press would just move it.
    Add(0, Action{ActionKind::FingerDown, fingerId, position, KeyCode::None, true});
}

void InputDriver::TouchMove(int fingerId, Vector2 position) {
    Add(0, Action{ActionKind::FingerMove, fingerId, position, KeyCode::None, true});
}

void InputDriver::TouchEnd(int fingerId) {
    Add(0, Action{ActionKind::FingerUp, fingerId, {}, KeyCode::None, true});
}

void InputDriver::TouchCancel(int fingerId) {
    Add(0, Action{ActionKind::FingerCancel, fingerId, {}, KeyCode::None, true});
}

void InputDriver::MouseButtonDown(int button) {
    CheckMouseButton(button);
    Add(0, Action{ActionKind::MouseDown, button, {}, KeyCode::None, false});
}

void InputDriver::MouseButtonUp(int button) {
    CheckMouseButton(button);
    Add(0, Action{ActionKind::MouseUp, button, {}, KeyCode::None, false});
}

void InputDriver::KeyDown(KeyCode key) {
    // Key codes that stand for mouse buttons go to the button state, so they are never entered in
    // _keys.
    if (const int button = MouseButtonOfKey(key); button >= 0) {
        MouseButtonDown(button);
        return;
    }
    if (!IsValidKeyCode(key) || key == KeyCode::None) {
        throw std::invalid_argument("InputDriver::KeyDown: not a key: " + std::to_string(static_cast<int>(key)));
    }
    Add(0, Action{ActionKind::KeyDown, 0, {}, key, false});
}

void InputDriver::KeyUp(KeyCode key) {
    if (const int button = MouseButtonOfKey(key); button >= 0) {
        MouseButtonUp(button);
        return;
    }
    if (!IsValidKeyCode(key) || key == KeyCode::None) {
        throw std::invalid_argument("InputDriver::KeyUp: not a key: " + std::to_string(static_cast<int>(key)));
    }
    Add(0, Action{ActionKind::KeyUp, 0, {}, key, false});
}

void InputDriver::PressKey(KeyCode key) {
    Together([&] {
        KeyDown(key);
        _togetherStart += 1;
        KeyUp(key);
        _togetherStart -= 1;
    });
}

void InputDriver::Idle(int frames) {
    if (frames < 0) {
        throw std::invalid_argument("InputDriver::Idle: negative frame count " + std::to_string(frames));
    }
    if (frames > 0) {
        // Touching the last of the wanted steps creates the ones before it: Idle(3) asks for
        // offset 2, which adds three empty steps outside Together. Inside, it adds steps only
        // where the queue is shorter than that.
        Add(static_cast<std::size_t>(frames - 1), Action{});
    }
}

InputDriver::Finger* InputDriver::FindFinger(int id) {
    const auto it = std::find_if(_fingers.begin(), _fingers.end(), [id](const Finger& f) { return f.id == id; });
    return it == _fingers.end() ? nullptr : &*it;
}

void InputDriver::Apply(const Action& action) {
    Finger* finger = nullptr;
    switch (action.kind) {
    case ActionKind::None:
        break;
    case ActionKind::FingerDown:
        finger = FindFinger(action.id);
        // Poll drops the fingers lifted last frame before it applies a step, so a flag seen here
        // was set in this same step. One finger entry cannot report both a lift and a new touch,
        // so this throws for lenient actions too.
        if (finger && (finger->lifting || finger->canceling)) {
            throw std::logic_error("InputDriver: finger " + std::to_string(action.id) +
                                   " comes down in the frame it lifts");
        }
        if (finger && action.strict) {
            throw std::logic_error("InputDriver: finger " + std::to_string(action.id) + " is already down");
        }
        if (finger) {
            finger->position = action.position;
        } else {
            _fingers.push_back(Finger{action.id, action.position, false, false});
        }
        break;
    case ActionKind::FingerMove:
        finger = FindFinger(action.id);
        // A finger that is lifting counts as up already. Touch commands given by id throw here,
        // while the pointer helpers are ignored.
        if (!finger || finger->lifting || finger->canceling) {
            if (action.strict) {
                throw std::logic_error("InputDriver: finger " + std::to_string(action.id) + " is not down");
            }
            break;
        }
        finger->position = action.position;
        break;
    case ActionKind::FingerUp:
    case ActionKind::FingerCancel:
        finger = FindFinger(action.id);
        if (!finger || finger->lifting || finger->canceling) {
            if (action.strict) {
                throw std::logic_error("InputDriver: finger " + std::to_string(action.id) + " is not down");
            }
            break;
        }
        (action.kind == ActionKind::FingerUp ? finger->lifting : finger->canceling) = true;
        break;
    case ActionKind::MouseMove:
        _mousePosition = action.position;
        break;
    case ActionKind::MouseDown:
        _mouseButtons[action.id] = true;
        break;
    case ActionKind::MouseUp:
        _mouseButtons[action.id] = false;
        break;
    case ActionKind::KeyDown:
        _keys.insert(action.key);
        break;
    case ActionKind::KeyUp:
        _keys.erase(action.key);
        break;
    }
}

void InputDriver::Poll(InputFrame& frame) {
    // Fingers reported as lifted last frame are gone.
    std::erase_if(_fingers, [](const Finger& f) { return f.lifting || f.canceling; });

    if (!_steps.empty()) {
        const std::vector<Action> step = std::move(_steps.front());
        _steps.pop_front();
        // Popping and counting go together, so _consumed + _steps.size() still names the end of
        // the queue. Both come before Apply, so a step that throws is not played again.
        ++_consumed;
        for (const Action& action : step) {
            Apply(action);
        }
    }

    frame.hasMouse = true;
    frame.mousePosition = _mousePosition;
    for (int i = 0; i < kMouseButtonCount; ++i) {
        frame.mouseButtons[static_cast<std::size_t>(i)] = _mouseButtons[i];
    }
    for (KeyCode key : _keys) {
        frame.SetKey(key, true);
    }
    for (const Finger& f : _fingers) {
        // A lifting or cancelled finger is still reported here, at its last position, and is
        // erased at the start of the next poll.
        frame.touches.push_back(RawTouch{f.id, f.position, f.lifting, f.canceling});
    }
}

} // namespace engine::testing
