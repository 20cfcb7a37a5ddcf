/*
 * Adds touches made from held number keys to the input frame another backend has filled. Each poll
 * compares the keys with the fingers left down by earlier polls, so a finger that loses its key or
 * its point is reported as lifted exactly once.
 */
#include "app/KeyFingers.h"

#include <utility>

#include "engine/input/InputFrame.h"
#include "engine/input/KeyCode.h"

namespace player {

KeyFingersBackend::KeyFingersBackend(std::shared_ptr<engine::InputBackend> inner, PointOf pointOf)
    : _inner(std::move(inner)), _pointOf(std::move(pointOf)) {}

void KeyFingersBackend::Poll(engine::InputFrame& frame) {
    // Must come first: the loop below reads the keys this call fills in.
    if (_inner) _inner->Poll(frame);
    for (int key = 0; key < kKeys; ++key) {
        const int finger = kFirstFinger + key;
        const bool held = frame.Key(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha1) + key));
        std::optional<engine::Vector2> point;
        if (held && _pointOf) point = _pointOf(key);
        if (point) {
            // Kept for the lift, which comes in a later poll when there may be no point to ask
            // for.
            _last[key] = *point;
            frame.touches.push_back({finger, *point});
            _down.insert(finger);
        } else if (_down.erase(finger) > 0) {
            // Listed once more as lifted where it was, then no longer.
            engine::RawTouch lifted{finger, _last[key]};
            lifted.lifted = true;
            frame.touches.push_back(lifted);
        }
    }
}

namespace {

KeyFingersBackend::PointOf& Points() {
    static KeyFingersBackend::PointOf points;
    return points;
}

} // namespace

void SetKeyFingerPoints(KeyFingersBackend::PointOf pointOf) { Points() = std::move(pointOf); }

const KeyFingersBackend::PointOf& KeyFingerPoints() { return Points(); }

} // namespace player
