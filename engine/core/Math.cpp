/*
 * Builds vector, quaternion and matrix operations on GLM, taking and returning angles in degrees
 * while GLM works in radians. Normalized turns a near-zero vector into exactly zero, and the
 * rotation builders test for that and return QuatIdentity instead of dividing by nothing. The
 * two-way pair Euler and EulerAngles must keep the same axis order.
 */
#include "engine/core/Math.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Color Lerp(const Color& a, const Color& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  Vec3 d = target - current;
  float len = glm::length(d);
  // The zero test matters when maxDistance is negative: equal points would otherwise divide by
  // zero.
  if (len <= maxDistance || len == 0.0f) return target;
  return current + d / len * maxDistance;
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(b - a); }

Vec3 ClampMagnitude(const Vec3& v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength && len > 0 ? v / len * maxLength : v;
}

Vec3 Normalized(const Vec3& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0);
}
Vec2 Normalized(const Vec2& v) {
  float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec2(0);
}

float Angle(const Vec3& from, const Vec3& to) {
  float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0;
  // Rounding can push the cosine slightly past 1, where acos gives NaN, hence the clamp.
  return std::acos(Mathf::Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Quat Euler(float x, float y, float z) {
  // z first, then x, then y: q = qy * qx * qz.
  return glm::angleAxis(y * Mathf::Deg2Rad, Vec3(0, 1, 0)) * glm::angleAxis(x * Mathf::Deg2Rad, Vec3(1, 0, 0)) *
         glm::angleAxis(z * Mathf::Deg2Rad, Vec3(0, 0, 1));
}
Quat Euler(const Vec3& d) { return Euler(d.x, d.y, d.z); }

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // Adding 360 to a tiny negative such as -0.00001 rounds to 360 in float, so it becomes 0.
  if (r >= 359.9999f) r = 0;  // keep 360 out of the range
  return r;
}

Vec3 EulerAngles(const Quat& q) {
  float y = 0, x = 0, z = 0;
  glm::extractEulerAngleYXZ(glm::mat4_cast(glm::normalize(q)), y, x, z);
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quat AngleAxis(float degrees, const Vec3& axis) {
  Vec3 a = Normalized(axis);
  if (a == Vec3(0)) return QuatIdentity;
  return glm::angleAxis(degrees * Mathf::Deg2Rad, a);
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  Vec3 z = Normalized(forward);
  if (z == Vec3(0)) return QuatIdentity;
  Vec3 x = glm::cross(up, z);
  // A zero or tiny up also lands here, since the cross product's length is tested unscaled.
  if (glm::length(x) < 1e-6f) {
    // forward is parallel to up: rotate the plain forward onto it instead.
    return FromToRotation(Vectors::Forward, z);
  }
  x = glm::normalize(x);
  // z and x are perpendicular unit vectors, so y needs no normalising.
  Vec3 y = glm::cross(z, x);
  glm::mat3 m(x, y, z);
  return glm::normalize(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 a = Normalized(from), b = Normalized(to);
  if (a == Vec3(0) || b == Vec3(0)) return QuatIdentity;
  return glm::rotation(a, b);
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t))); }

Quat Lerp(const Quat& a, const Quat& b, float t) {
  t = Mathf::Clamp01(t);
  // b and -b are the same rotation; the sign with a non-negative dot gives the shorter way round.
  Quat bb = glm::dot(a, b) < 0 ? -b : b;
  return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                             a.z + (bb.z - a.z) * t));
}

float Angle(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // acos gives half the angle, so a dot of 0.7071 means 90 degrees. Angles under about 0.16
  // degrees read as exactly 0, which RotateTowards tests before dividing.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

Quat Inverse(const Quat& q) { return glm::inverse(q); }

Mat4 TRS(const Vec3& t, const Quat& r, const Vec3& s) {
  Mat4 m = glm::mat4_cast(r);
  // Scaling the columns puts the scale before the rotation, along the object's own axes.
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vec4(t, 1);
  return m;
}

}  // namespace engine
