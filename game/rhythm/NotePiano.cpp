/*
 * Picks a piano note's sprite and collider from its length, so that a longer note looks longer and
 * can be touched along its height.
 */
#include "game/rhythm/NotePiano.h"

#include <algorithm>

#include "engine/math/Random.h"

namespace Game {

namespace {

constexpr float kTicksPerClass = 100.0f;

} // namespace

// With 4 classes, length 250 gives 2.5 and so class 2, while 900 is held at class 3. No classes
// returns early, since clamp needs an upper bound not below the lower.
int NotePiano::LengthClass(float len, int classes) {
    if (classes <= 0) return 0;
    return static_cast<int>(std::clamp(len / kTicksPerClass, 0.0f, static_cast<float>(classes - 1)));
}

void NotePiano::InitNote(int type, const note& data) {
    TakeNote(type, data);
    if (sprNote.empty()) return;
    const size_t lengthClass = static_cast<size_t>(LengthClass(data.len, static_cast<int>(sprNote.size())));
    const int variant = engine::Random::Range(0, 2);
    const Sprite2& looks = sprNote[lengthClass];
    ShowLook(variant == 0 ? looks.Sprite_1 : looks.Sprite_2, variant);
    engine::BoxCollider2D* box = boxCollider.Get();
    if (box && lengthClass < colliderSize.size()) {
        const engine::Vector2 size = colliderSize[lengthClass];
        box->SetSize(size);
        // Half the height as offset puts the lower edge at the origin: height 3 spans 0 to 3.
        box->SetOffset(engine::Vector2(0.0f, size.y / 2.0f));
    }
}

} // namespace Game
