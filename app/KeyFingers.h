#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "engine/input/InputBackend.h"
#include "engine/math/Vector2.h"

namespace player {

// Keys 1, 2 and 3 as fingers 101, 102 and 103: while such a key is held and
// the game gives a screen point for it (the piano's key of that index), the
// finger touches there, so code that reads touches takes it as a finger.
// Everything else comes from the wrapped backend unchanged.
class KeyFingersBackend : public engine::InputBackend {
public:
    static constexpr int kKeys = 3;
    static constexpr int kFirstFinger = 101;
    // The point for key index 0 to 2, or none while nothing is there to press.
    using PointOf = std::function<std::optional<engine::Vector2>(int keyIndex)>;

    KeyFingersBackend(std::shared_ptr<engine::InputBackend> inner, PointOf pointOf);

    void Poll(engine::InputFrame& frame) override;
    bool TouchSupported() const override { return true; }

private:
    std::shared_ptr<engine::InputBackend> _inner;
    PointOf _pointOf;
    std::set<int> _down;  // fingers touching since an earlier poll
    engine::Vector2 _last[kKeys];
};

// Where the game's side says the keys are; none until it says so.
void SetKeyFingerPoints(KeyFingersBackend::PointOf pointOf);
const KeyFingersBackend::PointOf& KeyFingerPoints();

} // namespace player
