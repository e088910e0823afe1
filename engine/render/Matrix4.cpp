#include "engine/render/Matrix4.h"

#include "engine/scene/Node.h"

#include <cmath>
#include <numbers>

namespace engine::matrix4 {

Matrix4 identity()
{
    Matrix4 m {};
    m[0] = m[5] = m[10] = m[15] = 1;
    return m;
}

Matrix4 ortho(float left, float right, float bottom, float top)
{
    Matrix4 m {};
    m[0] = 2 / (right - left);
    m[5] = 2 / (top - bottom);
    m[10] = -1;
    m[12] = -(right + left) / (right - left);
    m[13] = -(top + bottom) / (top - bottom);
    m[15] = 1;
    return m;
}

Matrix4 translation(float x, float y)
{
    Matrix4 m = identity();
    m[12] = x;
    m[13] = y;
    return m;
}

Matrix4 multiply(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r {};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a[k * 4 + row] * b[col * 4 + k];
            r[col * 4 + row] = sum;
        }
    return r;
}

Matrix4 orbitTurn(Vec2 centre, const OrbitState& orbit, float height)
{
    // The turn is about an axis in the screen plane through the centre: upright for angleX 0,
    // tilted by angleX; angleZ turns about it.
    double z = orbit.angleZ * std::numbers::pi / 180.0;
    double x = orbit.angleX * std::numbers::pi / 180.0;
    float ax = static_cast<float>(-std::sin(x));
    float ay = static_cast<float>(std::cos(x));
    float c = static_cast<float>(std::cos(z));
    float s = static_cast<float>(std::sin(z));
    float t = 1 - c;
    // Rodrigues' rotation about (ax, ay, 0).
    float r00 = t * ax * ax + c, r01 = t * ax * ay;
    float r10 = t * ax * ay, r11 = t * ay * ay + c;
    float r20 = -s * ay, r21 = s * ax;
    float eye = height / 1.1566f;
    Matrix4 turn = identity();
    // Column-major 4×4: x' = r00 x + r01 y, y' = r10 x + r11 y, z' = r20 x + r21 y, w = 1 - z'/eye.
    turn[0] = r00;
    turn[1] = r10;
    turn[2] = 0;
    turn[3] = -r20 / eye;
    turn[4] = r01;
    turn[5] = r11;
    turn[6] = 0;
    turn[7] = -r21 / eye;
    turn[8] = 0;
    turn[9] = 0;
    turn[10] = 1;
    turn[11] = 0;
    return multiply(translation(centre.x, centre.y), multiply(turn, translation(-centre.x, -centre.y)));
}

} // namespace engine::matrix4
