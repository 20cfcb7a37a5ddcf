/*
 * Turns a sprite's description into pixels. PaintSprite first has SetLabel render the text into a
 * coverage map, then asks ShapeField for the signed distance at each pixel centre. Coverage turns
 * that distance into an edge weight, and the fill, outline and label are combined as premultiplied
 * colours before Store converts them back to straight bytes. Geometry uses a centred box with y
 * up, while the pictures and the label map store rows from the top down.
 */
#include "tools/artgen/Painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/text/Utf8.h"

namespace artgen {

namespace {

// --- geometry: signed distances in pixels, negative inside ---

struct Point {
    double x = 0.0, y = 0.0;
};

double Length(double x, double y) { return std::sqrt(x * x + y * y); }

// Shrinks the box by the radius, measures the distance to that core and subtracts the radius
// again. With half extents 48 x 32 and radius 20, the point (48, 0) gives qx 20 and qy -12, so 20
// + 0 - 20 = 0, on the edge. The radius must not exceed either half extent; callers clamp it.
double Box(Point p, double halfWidth, double halfHeight, double radius) {
    const double qx = std::abs(p.x) - (halfWidth - radius);
    const double qy = std::abs(p.y) - (halfHeight - radius);
    return Length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

// Distance to the nearest edge, negative inside (even-odd rule).
double Polygon(Point p, const std::vector<Point>& points) {
    double nearest = 1e30;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Point a = points[j], b = points[i];
        const double ex = b.x - a.x, ey = b.y - a.y;
        const double wx = p.x - a.x, wy = p.y - a.y;
        // Projects the point onto the edge and clamps to its ends, so corners are measured as
        // points. Neighbouring points must differ, or this divides by zero.
        const double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        nearest = std::min(nearest, Length(wx - ex * t, wy - ey * t));
        // Counts crossings of a ray towards positive x. Comparing one end strictly and the other
        // not counts a shared corner once, and it skips horizontal edges, so ey is never zero in
        // the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ex / ey) inside = !inside;
    }
    return inside ? -nearest : nearest;
}

// Ten corners in steps of 36 degrees, starting straight up; even ones lie on the outer radius and
// odd ones on the inner.
std::vector<Point> StarPoints(double outer, double inner) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        const double angle = std::numbers::pi / 2.0 + i * std::numbers::pi / 5.0;
        const double r = i % 2 == 0 ? outer : inner;
        points.push_back({r * std::cos(angle), r * std::sin(angle)});
    }
    return points;
}

// The classic heart curve, scaled and centred into the half extents.
std::vector<Point> HeartPoints(double halfWidth, double halfHeight) {
    std::vector<Point> points;
    double minY = 1e30, maxY = -1e30;
    for (int i = 0; i < 96; ++i) {
        const double t = 2.0 * std::numbers::pi * i / 96.0;
        const double s = std::sin(t);
        const Point point{16.0 * s * s * s,
                          13.0 * std::cos(t) - 5.0 * std::cos(2 * t) - 2.0 * std::cos(3 * t) - std::cos(4 * t)};
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
        points.push_back(point);
    }
    // The curve spans -16 to 16 in x, but its height has no such round value, so it is measured
    // from the samples. Taking the smaller scale keeps the proportions, and the heart may leave
    // room on one axis.
    const double scale = std::min(halfWidth / 16.0, 2.0 * halfHeight / (maxY - minY));
    const double middle = (maxY + minY) / 2.0;
    for (Point& point : points) point = {point.x * scale, (point.y - middle) * scale};
    return points;
}

// Up is handled by the final return, so that every path yields three points. Positive y is the top
// here.
std::vector<Point> TrianglePoints(double hw, double hh, Direction direction) {
    switch (direction) {
    case Direction::Down:
        return {{-hw, hh}, {0.0, -hh}, {hw, hh}};
    case Direction::Left:
        return {{hw, -hh}, {hw, hh}, {-hw, 0.0}};
    case Direction::Right:
        return {{-hw, -hh}, {hw, 0.0}, {-hw, hh}};
    case Direction::Up:
        break;
    }
    return {{-hw, -hh}, {hw, -hh}, {0.0, hh}};
}

// The sprite's shape as one distance function over its box, centred.
class ShapeField {
public:
    // Builds the corner list once per sprite, since Distance runs for every pixel. The spec is
    // held by reference and must outlive this object.
    explicit ShapeField(const SpriteSpec& s) : _s(s), _hw(s.width / 2.0), _hh(s.height / 2.0) {
        const double r = std::min(_hw, _hh);
        if (s.shape == Shape::Star) _points = StarPoints(r, r * s.innerRatio);
        if (s.shape == Shape::Heart) _points = HeartPoints(_hw, _hh);
        if (s.shape == Shape::Triangle) _points = TrianglePoints(_hw, _hh, s.direction);
    }

    double Distance(Point p) const {
        const double r = std::min(_hw, _hh);
        switch (_s.shape) {
        case Shape::Rectangle:
            return Box(p, _hw, _hh, 0.0);
        case Shape::RoundedRectangle:
            return Box(p, _hw, _hh, std::clamp(_s.radius, 0.0, r));
        case Shape::Capsule:
            return Box(p, _hw, _hh, r);
        case Shape::Circle:
            return Length(p.x, p.y) - r;
        case Shape::Ring: {
            // A thickness of zero or less means 30 percent of the outer radius. For r 32 and
            // thickness 10 the middle line is at 27, so the distance is zero at 22 and at 32.
            const double thickness = _s.thickness > 0.0 ? std::min(_s.thickness, r) : r * 0.3;
            return std::abs(Length(p.x, p.y) - (r - thickness / 2.0)) - thickness / 2.0;
        }
        case Shape::Star:
        case Shape::Heart:
        case Shape::Triangle:
            return Polygon(p, _points);
        }
        // Far outside, which Coverage turns into nothing painted.
        return 1e30;
    }

private:
    const SpriteSpec& _s;
    double _hw, _hh;
    std::vector<Point> _points;
};

// --- colour, premultiplied while composing ---

struct Premultiplied {
    double r = 0.0, g = 0.0, b = 0.0, a = 0.0;
};

// Coverage scales the alpha first, and the colour is then multiplied by that alpha, as Over and
// Plus expect.
Premultiplied Of(Rgba c, double coverage) {
    const double a = c.a * coverage;
    return {c.r * a, c.g * a, c.b * a, a};
}

Premultiplied Over(Premultiplied top, Premultiplied bottom) {
    const double keep = 1.0 - top.a;
    return {top.r + bottom.r * keep, top.g + bottom.g * keep, top.b + bottom.b * keep, top.a + bottom.a * keep};
}

// For parts that share a pixel without overlapping. Two opaque halves add up to alpha 1, where
// Over would give only 0.75 and leave a faint seam.
Premultiplied Plus(Premultiplied a, Premultiplied b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Approximates how much of a pixel lies inside: a centre on the edge gives 0.5, one half a pixel
// inside gives 1, and one half a pixel outside gives 0.
double Coverage(double distance) { return std::clamp(0.5 - distance, 0.0, 1.0); }

std::uint8_t Byte(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

void Store(Premultiplied c, std::uint8_t* pixel) {
    // Avoids dividing by zero below, and gives every empty pixel the same four zero bytes.
    if (c.a <= 0.0) {
        pixel[0] = pixel[1] = pixel[2] = pixel[3] = 0;
        return;
    }
    pixel[0] = Byte(c.r / c.a);
    pixel[1] = Byte(c.g / c.a);
    pixel[2] = Byte(c.b / c.a);
    pixel[3] = Byte(c.a);
}

// --- the label ---

struct Coverages {
    int width = 0, height = 0;
    std::vector<double> values;  // rows top down
};

// Measures the whole text before drawing, so a missing glyph fails before any coverage is written
// and the line can be centred. An empty label succeeds with an all-zero map.
bool SetLabel(const SpriteSpec& sprite, const engine::Font& font, Coverages& out, std::string& error) {
    out = Coverages{sprite.width, sprite.height, std::vector<double>(static_cast<size_t>(sprite.width * sprite.height))};
    if (sprite.label.text.empty()) return true;
    const std::u32string text = engine::Utf8::Decode(sprite.label.text);
    const float size = static_cast<float>(sprite.label.size);
    double advance = 0.0;
    for (size_t i = 0; i < text.size(); ++i) {
        const engine::GlyphMetrics glyph = font.Glyph(text[i], size);
        if (glyph.missing) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(text[i]));
            error = std::string("the font has no glyph for ") + code;
            return false;
        }
        advance += glyph.advance + (i + 1 < text.size() ? font.Kerning(text[i], text[i + 1], size) : 0.0f);
    }
    const engine::LineMetrics line = font.Line(size);
    double pen = std::round((sprite.width - advance) / 2.0);
    // Centres the span from ascender to descender rather than the glyphs themselves, so labels of
    // one size share a baseline whatever their letters. For height 64, ascender 20 and descender
    // -6 it is 32 + 7 = 39 rows down.
    const int baseline = static_cast<int>(std::lround(sprite.height / 2.0 + (line.ascender + line.descender) / 2.0));
    for (size_t i = 0; i < text.size(); ++i) {
        engine::GlyphBitmap bitmap;
        if (font.Rasterize(text[i], size, bitmap)) {
            const int left = static_cast<int>(pen) + bitmap.left;
            const int top = baseline - bitmap.top;
            for (int row = 0; row < bitmap.height; ++row)
                for (int col = 0; col < bitmap.width; ++col) {
                    const int x = left + col, y = top + row;
                    // Text larger than the sprite is cut off at its borders.
                    if (x < 0 || y < 0 || x >= sprite.width || y >= sprite.height) continue;
                    double& value = out.values[static_cast<size_t>(y * sprite.width + x)];
                    // Where neighbouring glyphs overlap, the stronger coverage wins, so the sum
                    // can't pass 1.
                    value = std::max(value, bitmap.alpha[static_cast<size_t>(row * bitmap.width + col)] / 255.0);
                }
        }
        // Advances even when nothing was rasterised, and must match the sum of the first pass or
        // the text would be off centre.
        pen += font.Glyph(text[i], size).advance + (i + 1 < text.size() ? font.Kerning(text[i], text[i + 1], size) : 0.0f);
    }
    return true;
}

} // namespace

bool PaintSprite(const SpriteSpec& sprite, const engine::Font& font, engine::PixelImage& picture, std::string& error) {
    Coverages label;
    if (!SetLabel(sprite, font, label, error)) return false;
    const ShapeField shape(sprite);
    picture = engine::PixelImage{sprite.width, sprite.height,
                      std::vector<std::uint8_t>(static_cast<size_t>(sprite.width * sprite.height) * 4)};
    for (int y = 0; y < sprite.height; ++y) {
        // Row 0 gets exactly fillTop and the last row exactly fillBottom; a sprite one pixel high
        // would otherwise divide by zero.
        const double t = sprite.height > 1 ? static_cast<double>(y) / (sprite.height - 1) : 0.0;
        const Rgba fill = Mix(sprite.fillTop, sprite.fillBottom, t);
        for (int x = 0; x < sprite.width; ++x) {
            // Pixel centres, y up from the middle of the box.
            const Point p{x + 0.5 - sprite.width / 2.0, sprite.height / 2.0 - (y + 0.5)};
            const double d = shape.Distance(p);
            Premultiplied colour = Of(fill, Coverage(d));
            if (sprite.outlineWidth > 0.0) {
                // The band of the outline inside the edge, the fill inside it.
                const double inner = Coverage(d + sprite.outlineWidth);
                colour = Plus(Of(fill, inner), Of(sprite.outlineColor, Coverage(d) - inner));
            }
            // The label isn't masked by the shape, so text reaching past the edge still shows.
            colour = Over(Of(sprite.label.color, label.values[static_cast<size_t>(y * sprite.width + x)]), colour);
            Store(colour, picture.rgba.data() + (static_cast<size_t>(y * sprite.width + x)) * 4);
        }
    }
    return true;
}

} // namespace artgen
