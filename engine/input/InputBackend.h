#pragma once

#include "engine/input/InputFrame.h"

namespace engine {

// A source of raw input: a desktop window, a device layer, or a test script.
// Input polls the installed backend once per frame, on the main thread.
class InputBackend {
public:
    virtual ~InputBackend() = default;

    // Writes the device state of this frame into `frame`, which arrives empty.
    virtual void Poll(InputFrame& frame) = 0;

    // Whether the device has a touch screen.
    virtual bool TouchSupported() const { return false; }
};

} // namespace engine
