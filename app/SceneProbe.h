#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"

namespace engine {
class GameObject;
}

namespace player {

// What a script may see of the running game: the screens showing, objects
// by hierarchy path and where they are on screen, and the frame drawn last.
namespace SceneProbe {

// Type names of the views that show now, in scene order.
std::vector<std::string> ShowingScreens();
bool IsShowing(const std::string& screen);
// "showing: HomeUI, CoinUI", or "showing: none".
std::string ShowingText();

// The active object at "Root/Child/…", or null.
engine::GameObject* FindActive(const std::string& path);
// The object's rect in screen pixels (origin lower left): a UI object's
// corners through its canvas, a scene object's position through the main
// camera as a point. Nothing when neither applies.
std::optional<engine::Rect> ScreenRect(engine::GameObject* object);

// The frame drawn last, rows bottom up; empty when nothing is drawn.
std::vector<engine::Color32> LastFrame(int& width, int& height);
// Empty when the frame is not blank, else what makes it blank: fewer than 16
// distinct colours, or one colour on more than 95 % of the pixels.
std::string BlankReason(const std::vector<engine::Color32>& pixels);
// Empty when some pixel of the rect differs from the main camera's clear
// colour, else why not.
std::string UndrawnReason(engine::Rect rect);
// Writes the frame drawn last as a PNG; false with the reason.
bool SaveLastFrame(const std::string& path, std::string& reason);

} // namespace SceneProbe

} // namespace player
