/*
 * Stores a rectangle as one corner plus a size and derives the far edges and centre from them on
 * demand. Setters either move the rectangle or drag one edge or corner while the opposite one
 * stays put. Nothing forces the size to be non-negative, so the plain hit tests treat an inverted
 * rectangle as it stands, and the allowInverse overloads handle flipped edges explicitly.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned 2D rectangle from (x, y) with a width and height. A
// negative width or height gives an inverted rectangle (xMax < xMin).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    // Only declared here, because Rect is still incomplete inside its own body; the definition
    // follows the struct.
    static const Rect zero;

    // The bounds are not sorted: xmin = 5 with xmax = 2 gives width -3, an inverted rectangle.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Moving a min edge keeps the opposite edge where it was.
    constexpr void SetXMin(float value) {
        // Has to be read before x changes, since xMax() is computed from x. With x = 2 and width =
        // 4 the right edge is 6, so SetXMin(3) leaves width 3 and SetXMin(8) gives width -2.
        const float oldXMax = xMax();
        x = value;
        width = oldXMax - x;
    }
    constexpr void SetYMin(float value) {
        const float oldYMax = yMax();
        y = value;
        height = oldYMax - y;
    }
    // Only the width changes; a value left of x makes it negative.
    constexpr void SetXMax(float value) { width = value - x; }
    constexpr void SetYMax(float value) { height = value - y; }
    // Moves the whole rectangle, unlike SetMin, which resizes it.
    constexpr void SetPosition(Vector2 value) {
        x = value.x;
        y = value.y;
    }
    // The (x, y) corner stays fixed, so the max edges and the centre move.
    constexpr void SetSize(Vector2 value) {
        width = value.x;
        height = value.y;
    }
    // Moves the rectangle, keeping its size.
    constexpr void SetCenter(Vector2 value) {
        x = value.x - width / 2.0f;
        y = value.y - height / 2.0f;
    }
    constexpr void SetMin(Vector2 value) {
        SetXMin(value.x);
        SetYMin(value.y);
    }
    constexpr void SetMax(Vector2 value) {
        SetXMax(value.x);
        SetYMax(value.y);
    }
    constexpr void Set(float newX, float newY, float newWidth, float newHeight) {
        x = newX;
        y = newY;
        width = newWidth;
        height = newHeight;
    }

    // Min edges inclusive, max edges exclusive.
    constexpr bool Contains(Vector2 point) const {
        // With a zero or negative width or height no point can pass both tests on that axis.
        // Exclusive max edges mean that a point on the border of two adjoining rectangles belongs
        // to just one of them.
        return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
    }
    // The z component is ignored.
    constexpr bool Contains(Vector3 point) const { return Contains(Vector2(point.x, point.y)); }
    // With allowInverse, an inverted rectangle contains the points between its edges too.
    constexpr bool Contains(Vector3 point, bool allowInverse) const {
        if (!allowInverse) return Contains(point);
        // Each axis is judged by its own sign. With x = 5 and width = -3 the accepted range is 2 <
        // px <= 5, so the edge at x stays the inclusive one.
        const bool inX = (width < 0.0f && point.x <= xMin() && point.x > xMax()) ||
                         (width >= 0.0f && point.x >= xMin() && point.x < xMax());
        const bool inY = (height < 0.0f && point.y <= yMin() && point.y > yMax()) ||
                         (height >= 0.0f && point.y >= yMin() && point.y < yMax());
        return inX && inY;
    }

    // True when the interiors intersect (touching edges do not overlap).
    constexpr bool Overlaps(Rect other) const {
        // Strict comparisons: spans 0..2 and 2..4 fail because 2 < 2 is false.
        return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
    }
    constexpr bool Overlaps(Rect other, bool allowInverse) const {
        if (!allowInverse) return Overlaps(other);
        // Both sides are reordered as copies, so neither rectangle is modified.
        return Ordered(*this).Overlaps(Ordered(other));
    }

    // Point at normalised coordinates (0..1 across, clamped) and back.
    static constexpr Vector2 NormalizedToPoint(Rect rectangle, Vector2 normalizedRectCoordinates) {
        // For x = 10 and width = 20, a coordinate of 0.25 gives 15, and PointToNormalized takes 15
        // back to 0.25.
        return {Mathf::Lerp(rectangle.x, rectangle.xMax(), normalizedRectCoordinates.x),
                Mathf::Lerp(rectangle.y, rectangle.yMax(), normalizedRectCoordinates.y)};
    }
    static constexpr Vector2 PointToNormalized(Rect rectangle, Vector2 point) {
        return {Mathf::InverseLerp(rectangle.x, rectangle.xMax(), point.x),
                Mathf::InverseLerp(rectangle.y, rectangle.yMax(), point.y)};
    }

    // Exact comparison, unlike the tolerant one of Vector2. An inverted rectangle differs from its
    // ordered counterpart even though both cover the same area.
    friend constexpr bool operator==(Rect a, Rect b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }

private:
    // The same area with a non-negative width and height.
    static constexpr Rect Ordered(Rect r) {
        if (r.width < 0.0f) {
            // Shift first, then negate: x = 5 with width = -3 becomes x = 2 with width = 3.
            r.x += r.width;
            r.width = -r.width;
        }
        if (r.height < 0.0f) {
            r.y += r.height;
            r.height = -r.height;
        }
        return r;
    }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace engine
