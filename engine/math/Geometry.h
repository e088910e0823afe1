/*
 * Small value types for layout arithmetic; apart from the compound assignments of Vec2, their
 * operations return new values. Rect builds on Vec2 and Size and derives its edges from them on
 * each call. Equality compares floats exactly, so results computed along different paths may
 * differ. AffineTransform maps points, and chains and inverts such maps.
 */
#pragma once
// Points, sizes, rectangles, colours and 2D affine transforms in design units.

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_)
        : x(x_)
        , y(y_)
    {
    }
    constexpr Vec2 operator+(Vec2 o) const { return { x + o.x, y + o.y }; }
    constexpr Vec2 operator-(Vec2 o) const { return { x - o.x, y - o.y }; }
    constexpr Vec2 operator-() const { return { -x, -y }; }
    constexpr Vec2 operator*(float s) const { return { x * s, y * s }; }
    Vec2& operator+=(Vec2 o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};
using Point = Vec2;

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h)
        : width(w)
        , height(h)
    {
    }
    constexpr Size operator*(float s) const { return { width * s, height * s }; }
    constexpr bool operator==(const Size&) const = default;
};

// The size is not normalised: with a negative width or height, maxX or maxY falls below the origin
// and containsPoint is false for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h)
        : origin(x, y)
        , size(w, h)
    {
    }
    constexpr float minX() const { return origin.x; }
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float minY() const { return origin.y; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width * 0.5f; }
    constexpr float midY() const { return origin.y + size.height * 0.5f; }
    // Edges included, as a touch on the border counts.
    constexpr bool containsPoint(Vec2 p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    constexpr bool intersectsRect(const Rect& o) const
    {
        // Rejects only when a gap separates the two on an axis, so touching edges intersect: x
        // ranges 0 to 10 and 10 to 15 do, given overlapping y ranges.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    constexpr bool operator==(const Rect&) const = default;
};

struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr bool operator==(const Color4F&) const = default;
};

namespace colors {
inline constexpr Color3B white { 255, 255, 255 };
inline constexpr Color3B black { 0, 0, 0 };
}

// | a c tx |
// | b d ty |
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    constexpr bool operator==(const AffineTransform&) const = default;
    constexpr Vec2 apply(Vec2 p) const { return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty }; }
    // this applied after `first`.
    constexpr AffineTransform concat(const AffineTransform& first) const
    {
        // Order matters. A shift by 10 in x after a scale by 2 gives tx = 10 and takes (3, 0) to
        // (16, 0); the scale after the shift gives tx = 20 and takes it to (26, 0).
        return { first.a * a + first.b * c, first.a * b + first.b * d, first.c * a + first.d * c, first.c * b + first.d * d,
            first.tx * a + first.ty * c + tx, first.tx * b + first.ty * d + ty };
    }
    AffineTransform inverted() const
    {
        float det = a * d - b * c;
        // A transform that flattens the plane has no inverse; the caller gets the identity with no
        // sign of the failure. The test is exact, so a tiny determinant still goes through.
        if (det == 0)
            return identity();
        float inv = 1.0f / det;
        // For a = 2, d = 4, tx = 10, ty = 8 the determinant is 8 and the result a = 0.5, d = 0.25,
        // tx = -5, ty = -2, which takes (12, 12) back to (1, 1).
        return { d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv };
    }
};

} // namespace engine
