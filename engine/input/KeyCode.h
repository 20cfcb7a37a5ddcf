#pragma once

namespace engine {

// Keys and mouse buttons that scripts can ask about. The numbering is our
// own and stable within a build; data names keys by their member names.
// Mouse0 to Mouse2 mirror the mouse buttons (after touch simulation), so a
// script that waits for "the primary button" can use a key code for it.
enum class KeyCode : int {
    None = 0,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Mouse0,
    Mouse1,
    Mouse2,  // keep last: kKeyCodeCount is derived from it
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse2) + 1;
inline constexpr int kMouseButtonCount = 3;

static_assert(static_cast<int>(KeyCode::Mouse2) - static_cast<int>(KeyCode::Mouse0) + 1 == kMouseButtonCount);

// Whether a value names a member of KeyCode (values cast from data may not).
constexpr bool IsValidKeyCode(KeyCode key) {
    const int value = static_cast<int>(key);
    return value >= 0 && value < kKeyCodeCount;
}

// The mouse button a key code stands for, or -1 for keyboard keys.
constexpr int MouseButtonOfKey(KeyCode key) {
    const int offset = static_cast<int>(key) - static_cast<int>(KeyCode::Mouse0);
    return offset >= 0 && offset < kMouseButtonCount ? offset : -1;
}

} // namespace engine
