/*
 * Turns the raw device state polled each frame into the touches, mouse and keys that scripts
 * query. A frame hook calls SampleFrame, which polls the backend into a scratch frame and then
 * updates touches, mouse and keys in one shared InputState; the getters just read the result.
 * Touches come before the mouse because the primary finger can hold button 0 and place the
 * pointer. Down and up states come from comparing the new held state with the previous sample's.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/base/Console.h"
#include "engine/core/FrameHooks.h"
#include "engine/base/RuntimeReset.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// One finger's life across samples: Began, then Moved or Stationary, then Ended or Canceled for
// one sample, after which UpdateTouches removes it.
struct TrackedTouch {
    Touch touch;
    bool seen = false;        // listed by the backend this frame (or settled without it)
    bool pendingEnd = false;  // came down and lifted within one poll: end it next frame
    TouchPhase pendingPhase = TouchPhase::Ended;
};

struct InputState {
    std::shared_ptr<InputBackend> backend;
    InputFrame frame;

    std::vector<TrackedTouch> tracked;
    std::vector<Touch> touches;             // what scripts read, rebuilt each sample
    std::vector<int> ignoredFingers;        // down while multi-touch is off
    std::optional<int> primaryFinger;       // drives the simulated mouse

    std::array<bool, kMouseButtonCount> mouseHeld{};
    std::array<bool, kMouseButtonCount> mouseDown{};
    std::array<bool, kMouseButtonCount> mouseUp{};
    Vector2 mousePosition{};
    Vector2 scrollDelta{};
    // Makes the first mouse reading count as a move, since lastRawMouse holds nothing real until
    // then.
    bool rawMouseSeen = false;
    Vector2 lastRawMouse{};

    std::bitset<kKeyCodeCount> keysHeld;
    std::bitset<kKeyCodeCount> keysDown;
    std::bitset<kKeyCodeCount> keysUp;

    float time = 0.0f;  // sum of sampled unscaled deltas, for multi-tap timing

    bool hasLastTap = false;
    float lastTapEndTime = 0.0f;
    Vector2 lastTapPosition{};
    int lastTapCount = 0;

    bool multiTouchEnabled = true;
    bool simulateMouseWithTouches = true;
};

// Built on first use, so it is ready even if called while other static objects are still being
// constructed.
InputState& State() {
    static InputState state;
    return state;
}

const RuntimeResetRegistrar kReset{[] { Input::Reset(); }};

const FrameHookRegistrar kFrameHook{FramePhase::SampleInput,
                                [] { Input::SampleFrame(Time::unscaledDeltaTime()); }};

bool IsActive(TouchPhase phase) {
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

// The comparison is exact, so even a sub-pixel change makes a touch Moved.
bool SamePosition(const Vector2& a, const Vector2& b) {
    return a.x == b.x && a.y == b.y;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void Erase(std::vector<int>& ids, int id) {
    ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
}

// The pointer goes into s.tracked and is invalid once an entry is added or erased.
TrackedTouch* FindTracked(InputState& s, int fingerId) {
    for (auto& t : s.tracked) {
        if (t.touch.fingerId == fingerId) {
            return &t;
        }
    }
    return nullptr;
}

bool AnyActiveTouch(const InputState& s) {
    return std::any_of(s.tracked.begin(), s.tracked.end(),
                       [](const TrackedTouch& t) { return IsActive(t.touch.phase); });
}

// Both limits are inclusive, and distances are compared squared. After a first tap that ended at
// time 10.0 at (100, 100), a touch at 10.3 at (120, 120) is 400 + 400 = 800 away against 1600, so
// it gets count 2.
int TapCountFor(const InputState& s, const Vector2& position) {
    if (!s.hasLastTap || s.time - s.lastTapEndTime > Input::kMultiTapTime) {
        return 1;
    }
    const float dx = position.x - s.lastTapPosition.x;
    const float dy = position.y - s.lastTapPosition.y;
    if (dx * dx + dy * dy > Input::kMultiTapRadius * Input::kMultiTapRadius) {
        return 1;
    }
    return s.lastTapCount + 1;
}

// Ends a touch without a new position: it stays where it was last seen, with no movement. Setting
// seen keeps the rest of UpdateTouches from handling it again in this sample.
void EndTouch(TrackedTouch& t, TouchPhase phase, float dt) {
    t.touch.phase = phase;
    t.touch.deltaPosition = Vector2{};
    t.touch.deltaTime = dt;
    t.pendingEnd = false;
    t.seen = true;
}

// Works in a fixed order: drop finished touches, settle pending ends, match the backend's list,
// cancel lost fingers, apply the multi-touch setting, then record taps, choose the primary finger
// and publish the list.
void UpdateTouches(InputState& s, const InputFrame& frame, float dt) {
    // Touches reported as ended or cancelled last frame are gone now.
    std::vector<int> justRemoved;
    for (const auto& t : s.tracked) {
        if (!IsActive(t.touch.phase)) {
            justRemoved.push_back(t.touch.fingerId);
        }
    }
    std::erase_if(s.tracked, [](const TrackedTouch& t) { return !IsActive(t.touch.phase); });
    // The primary finger is released one sample after its end, so UpdateMouse can still read its
    // final position in the frame of the lift.
    if (s.primaryFinger && !FindTracked(s, *s.primaryFinger)) {
        s.primaryFinger.reset();
    }

    // A touch that came down and lifted within one poll was shown as Began
    // last frame; it ends now, whatever the backend lists.
    for (auto& t : s.tracked) {
        t.seen = false;
        if (t.pendingEnd) {
            EndTouch(t, t.pendingPhase, dt);
        }
    }
    // New touches are appended after this index and nothing is erased from tracked later in this
    // call, so the lost-finger loop visits just the older entries.
    const std::size_t previousCount = s.tracked.size();

    std::vector<int> listed;
    for (const RawTouch& raw : frame.touches) {
        if (Contains(listed, raw.fingerId)) {
            Console::LogError("Input: finger " + std::to_string(raw.fingerId) +
                              " was reported twice in one frame; the repeat is ignored");
            continue;
        }
        listed.push_back(raw.fingerId);

        const bool ending = raw.lifted || raw.canceled;
        // A cancel wins when the backend sets both flags.
        const TouchPhase endPhase = raw.canceled ? TouchPhase::Canceled : TouchPhase::Ended;

        // An ignored finger stays hidden through its lift; only its next press can become a touch.
        if (Contains(s.ignoredFingers, raw.fingerId)) {
            if (ending) {
                Erase(s.ignoredFingers, raw.fingerId);
            }
            continue;
        }

        // If an id settled above is already down again, it is skipped now and begins as a new
        // touch in the next sample, provided it is still listed.
        if (TrackedTouch* t = FindTracked(s, raw.fingerId)) {
            if (t->seen) {
                continue;  // settled above from a pending end
            }
            t->seen = true;
            Touch& touch = t->touch;
            // Taken before position is overwritten below. An ending touch also reports its last
            // movement.
            touch.deltaPosition = raw.position - touch.position;
            touch.deltaTime = dt;
            if (ending) {
                touch.phase = endPhase;
            } else {
                touch.phase = SamePosition(raw.position, touch.position) ? TouchPhase::Stationary : TouchPhase::Moved;
            }
            touch.position = raw.position;
            continue;
        }

        // A lift repeated for a touch that was already reported as ended.
        if (ending && Contains(justRemoved, raw.fingerId)) {
            continue;
        }
        if (!s.multiTouchEnabled && AnyActiveTouch(s)) {
            // A finger that has already lifted needs no entry, as there is no later lift to wait
            // for.
            if (!ending) {
                s.ignoredFingers.push_back(raw.fingerId);
            }
            continue;
        }

        // A finger already lifted still starts as Began, with its end held back, so scripts see
        // Began in one frame and the end in the next instead of missing the tap.
        TrackedTouch fresh;
        fresh.touch.fingerId = raw.fingerId;
        fresh.touch.phase = TouchPhase::Began;
        fresh.touch.position = raw.position;
        fresh.touch.tapCount = TapCountFor(s, raw.position);
        fresh.seen = true;
        fresh.pendingEnd = ending;
        fresh.pendingPhase = endPhase;
        s.tracked.push_back(fresh);
    }

    // A finger the backend stopped listing without lifting it was lost.
    for (std::size_t i = 0; i < previousCount; ++i) {
        if (!s.tracked[i].seen) {
            EndTouch(s.tracked[i], TouchPhase::Canceled, dt);
        }
    }
    // Forgets ignored fingers that vanished without a lift, so a later press with the same id is
    // not blocked.
    std::erase_if(s.ignoredFingers, [&](int id) { return !Contains(listed, id); });

    // Multi-touch switched off while several fingers are down: keep one.
    if (!s.multiTouchEnabled) {
        // The primary finger is kept if still active, otherwise the earliest active one, since
        // tracked is in the order fingers came down.
        const TrackedTouch* keep = s.primaryFinger ? FindTracked(s, *s.primaryFinger) : nullptr;
        if (!keep || !IsActive(keep->touch.phase)) {
            keep = nullptr;
            for (const auto& t : s.tracked) {
                if (IsActive(t.touch.phase)) {
                    keep = &t;
                    break;
                }
            }
        }
        for (auto& t : s.tracked) {
            if (&t != keep && IsActive(t.touch.phase)) {
                EndTouch(t, TouchPhase::Canceled, dt);
                // A cancelled finger that is still listed must be ignored, or the next sample
                // would report it as a fresh Began.
                if (Contains(listed, t.touch.fingerId)) {
                    s.ignoredFingers.push_back(t.touch.fingerId);
                }
            }
        }
    }

    // Every Ended touch counts as a tap, however long or far it moved; cancelled ones do not. If
    // several end together, the last in the list is remembered.
    for (const auto& t : s.tracked) {
        if (t.touch.phase == TouchPhase::Ended) {
            s.hasLastTap = true;
            s.lastTapEndTime = s.time;
            s.lastTapPosition = t.touch.position;
            s.lastTapCount = t.touch.tapCount;
        }
    }

    // Only a finger in its Began frame qualifies, so one already down does not take over the mouse
    // when the primary finger lifts.
    if (!s.primaryFinger) {
        for (const auto& t : s.tracked) {
            if (t.touch.phase == TouchPhase::Began) {
                s.primaryFinger = t.touch.fingerId;
                break;
            }
        }
    }

    s.touches.clear();
    for (const auto& t : s.tracked) {
        s.touches.push_back(t.touch);
    }
}

// Merges the real mouse with the primary finger. Either can hold button 0, so it goes up only when
// both have let go.
void UpdateMouse(InputState& s, const InputFrame& frame) {
    const TrackedTouch* primary =
        s.simulateMouseWithTouches && s.primaryFinger ? FindTracked(s, *s.primaryFinger) : nullptr;

    for (int i = 0; i < kMouseButtonCount; ++i) {
        bool held = frame.hasMouse && frame.mouseButtons[static_cast<std::size_t>(i)];
        // An ended touch is no longer active, so button 0 is released in the same frame the touch
        // shows Ended.
        if (i == 0 && primary && IsActive(primary->touch.phase)) {
            held = true;
        }
        const auto index = static_cast<std::size_t>(i);
        s.mouseDown[index] = held && !s.mouseHeld[index];
        s.mouseUp[index] = !held && s.mouseHeld[index];
        s.mouseHeld[index] = held;
    }

    // The pointer is wherever it last moved: the primary finger while it is
    // tracked, else the real mouse once it moves. A touch-only device keeps
    // the position where the last finger lifted.
    if (primary) {
        s.mousePosition = primary->touch.position;
    } else if (frame.hasMouse && (!s.rawMouseSeen || !SamePosition(frame.mousePosition, s.lastRawMouse))) {
        s.mousePosition = frame.mousePosition;
    }
    if (frame.hasMouse) {
        s.rawMouseSeen = true;
        // Updated even while a finger drives the pointer. With the mouse resting at (10, 10) and a
        // finger lifted at (300, 500), the pointer stays at (300, 500) until the mouse reads
        // something else.
        s.lastRawMouse = frame.mousePosition;
    }
    s.scrollDelta = frame.hasMouse ? frame.scrollDelta : Vector2{};
}

// Mouse codes are removed because KeyState answers them from the button arrays, and None must
// never count as a key. With A and B held before and B and C now, C is down and A is up.
void UpdateKeys(InputState& s, const InputFrame& frame) {
    std::bitset<kKeyCodeCount> held = frame.keys;
    held.reset(static_cast<std::size_t>(KeyCode::None));
    for (int i = 0; i < kMouseButtonCount; ++i) {
        held.reset(static_cast<std::size_t>(KeyCode::Mouse0) + static_cast<std::size_t>(i));
    }
    s.keysDown = held & ~s.keysHeld;
    s.keysUp = s.keysHeld & ~held;
    s.keysHeld = held;
}

bool MouseState(const std::array<bool, kMouseButtonCount>& states, int button) {
    return button >= 0 && button < kMouseButtonCount && states[static_cast<std::size_t>(button)];
}

// The caller passes key and mouse sets of the same kind: held, down or up. The validity check must
// come first, because bitset::test throws on an index out of range.
bool KeyState(const std::bitset<kKeyCodeCount>& keys, const std::array<bool, kMouseButtonCount>& mouse,
              KeyCode key) {
    if (!IsValidKeyCode(key) || key == KeyCode::None) {
        return false;
    }
    const int button = MouseButtonOfKey(key);
    if (button >= 0) {
        return MouseState(mouse, button);
    }
    return keys.test(static_cast<std::size_t>(key));
}

bool AnyOf(const std::array<bool, kMouseButtonCount>& states) {
    return std::find(states.begin(), states.end(), true) != states.end();
}

} // namespace

bool Input::GetMouseButton(int button) { return MouseState(State().mouseHeld, button); }
bool Input::GetMouseButtonDown(int button) { return MouseState(State().mouseDown, button); }
bool Input::GetMouseButtonUp(int button) { return MouseState(State().mouseUp, button); }

Vector2 Input::mouseScrollDelta() { return State().scrollDelta; }

Vector3 Input::mousePosition() {
    const Vector2& p = State().mousePosition;
    return Vector3{p.x, p.y, 0.0f};
}

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& list = State().touches;
    if (index < 0 || index >= static_cast<int>(list.size())) {
        throw std::out_of_range("Input::GetTouch: index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(list.size()));
    }
    return list[static_cast<std::size_t>(index)];
}

// The vector is refilled by each sample, so copy it to keep touches beyond the current frame.
const std::vector<Touch>& Input::touches() { return State().touches; }

bool Input::touchSupported() {
    const auto& backend = State().backend;
    return backend && backend->TouchSupported();
}

bool Input::multiTouchEnabled() { return State().multiTouchEnabled; }
// Takes effect at the next sample; the touches already published for this frame stay.
void Input::SetMultiTouchEnabled(bool enabled) { State().multiTouchEnabled = enabled; }
bool Input::simulateMouseWithTouches() { return State().simulateMouseWithTouches; }
// If switched off while a finger holds button 0, the next sample releases the button unless the
// real mouse holds it.
void Input::SetSimulateMouseWithTouches(bool enabled) { State().simulateMouseWithTouches = enabled; }

bool Input::GetKey(KeyCode key) { return KeyState(State().keysHeld, State().mouseHeld, key); }
bool Input::GetKeyDown(KeyCode key) { return KeyState(State().keysDown, State().mouseDown, key); }
bool Input::GetKeyUp(KeyCode key) { return KeyState(State().keysUp, State().mouseUp, key); }

bool Input::anyKey() { return State().keysHeld.any() || AnyOf(State().mouseHeld); }
bool Input::anyKeyDown() { return State().keysDown.any() || AnyOf(State().mouseDown); }

void Input::SetBackend(std::shared_ptr<InputBackend> backend) { State().backend = std::move(backend); }
std::shared_ptr<InputBackend> Input::backend() { return State().backend; }

void Input::SampleFrame(float unscaledDeltaTime) {
    InputState& s = State();
    // A NaN added to s.time would stay there for good and break multi-tap timing, so unusable
    // deltas count as 0.
    const float dt = std::isfinite(unscaledDeltaTime) && unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0f;

    // Poll before touching any state, so a backend that throws leaves the
    // previous frame's answers in place. The local copy keeps the backend
    // alive if it uninstalls itself while polling.
    s.frame.Clear();
    if (const std::shared_ptr<InputBackend> backend = s.backend) {
        backend->Poll(s.frame);
    }

    // Advanced first, so taps that begin or end in this sample are timed with this frame included.
    s.time += dt;
    UpdateTouches(s, s.frame, dt);
    UpdateMouse(s, s.frame);
    UpdateKeys(s, s.frame);
}

// Held keys and touches vanish without an up or Canceled frame.
void Input::Reset() { State() = InputState{}; }

} // namespace engine
