#pragma once
// The 4 × 4 matrices the GL renderer hands its shader: column-major, as GL takes them.

#include "engine/math/Geometry.h"

#include <array>

namespace engine {

struct OrbitState;

using Matrix4 = std::array<float, 16>;

namespace matrix4 {

Matrix4 identity();
Matrix4 ortho(float left, float right, float bottom, float top);
Matrix4 translation(float x, float y);
Matrix4 multiply(const Matrix4& a, const Matrix4& b);
// An orbit camera's turn about `centre` (the space the matrix works in), seen in perspective by
// an eye that a 60° field of view gives the whole `height`.
Matrix4 orbitTurn(Vec2 centre, const OrbitState& orbit, float height);

} // namespace matrix4

} // namespace engine
