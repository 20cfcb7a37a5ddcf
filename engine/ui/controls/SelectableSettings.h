#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

class Selectable;

// The tints of a selectable's target graphic per state, multiplied by
// colorMultiplier and faded in over fadeDuration (unscaled seconds).
struct ColorBlock {
    Color normalColor = Color(1.0f, 1.0f, 1.0f, 1.0f);
    Color highlightedColor = Color(0.9607843f, 0.9607843f, 0.9607843f, 1.0f);
    Color pressedColor = Color(0.7843137f, 0.7843137f, 0.7843137f, 1.0f);
    Color selectedColor = Color(0.9607843f, 0.9607843f, 0.9607843f, 1.0f);
    Color disabledColor = Color(0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f);
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    static ColorBlock defaultColorBlock() { return ColorBlock(); }
};

// The sprites a sprite-swap selectable shows per state; none keeps the image's own sprite.
struct SpriteState {
    std::shared_ptr<Sprite> highlightedSprite;
    std::shared_ptr<Sprite> pressedSprite;
    std::shared_ptr<Sprite> selectedSprite;
    std::shared_ptr<Sprite> disabledSprite;
};

// The trigger names an animation-driven selectable fires per state.
struct AnimationTriggers {
    std::string normalTrigger = "Normal";
    std::string highlightedTrigger = "Highlighted";
    std::string pressedTrigger = "Pressed";
    std::string selectedTrigger = "Selected";
    std::string disabledTrigger = "Disabled";
};

// How keyboard moves leave a selectable: not at all, along one axis to the
// nearest selectable in that direction, in any direction, or to explicitly
// named neighbours.
struct Navigation {
    enum class Mode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

    Mode mode = Mode::Automatic;
    // Explicit mode only.
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;

    static Navigation defaultNavigation() { return Navigation(); }
};

} // namespace engine
