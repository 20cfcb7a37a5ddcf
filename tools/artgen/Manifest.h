#pragma once

// What one manifest of tools/art/ says: the atlas it makes and how each of
// its sprites looks. A manifest (comments allowed):
//
//   { "atlas": "UI", "padding": 2, "pixelsPerUnit": 100,
//     "sprites": [
//       { "name": "btn_green", "size": [96, 64], "shape": "rounded_rectangle", "radius": 20,
//         "fill": {"top": "#8BE59A", "bottom": "#3CB84F"}, "outline": {"color": "#23843A", "width": 3},
//         "label": {"text": "OK", "size": 24, "color": "#FFFFFF"}, "border": [28, 24, 28, 24],
//         "pivot": [0.5, 0.5] } ] }
//
// Shapes: rectangle, rounded_rectangle ("radius"), circle, ring
// ("thickness"), star ("inner": inner over outer radius), heart, capsule,
// triangle ("direction": up, down, left, right). "fill" is one colour or a
// vertical gradient; outline, label, border (left, bottom, right, top) and
// pivot may be left out. Colours are "#RRGGBB" or "#RRGGBBAA".

#include <array>
#include <string>
#include <vector>

namespace artgen {

// Straight (not premultiplied) colour, components 0..1.
struct Rgba {
    double r = 1.0, g = 1.0, b = 1.0, a = 1.0;
};

enum class Shape { Rectangle, RoundedRectangle, Circle, Ring, Star, Heart, Capsule, Triangle };
enum class Direction { Up, Down, Left, Right };

struct Label {
    std::string text;  // UTF-8; empty for none
    Rgba color;
    double size = 0.0;  // pixels
};

struct SpriteSpec {
    std::string name;
    int width = 0;
    int height = 0;
    Shape shape = Shape::Rectangle;
    double radius = 0.0;      // rounded rectangle corners
    double thickness = 0.0;   // ring width
    double innerRatio = 0.45; // star: inner radius over outer radius
    Direction direction = Direction::Up;  // triangle
    Rgba fillTop;             // equal to fillBottom for a flat fill
    Rgba fillBottom;
    Rgba outlineColor;
    double outlineWidth = 0.0;
    Label label;
    std::array<int, 4> border{};  // left, bottom, right, top, in pixels
    std::array<double, 2> pivot{0.5, 0.5};
};

struct Manifest {
    std::string file;       // for messages
    std::string atlas;      // page name: assets/Sprites/<atlas>.png
    int padding = 2;
    double pixelsPerUnit = 100.0;
    std::vector<SpriteSpec> sprites;
};

// Reads a manifest; false with every problem in `errors` (each naming the
// file and the sprite) when anything is wrong.
bool ParseManifest(const std::string& text, const std::string& file, Manifest& manifest,
                   std::vector<std::string>& errors);

} // namespace artgen
