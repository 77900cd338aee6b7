// Convex sweeps against triangle meshes. A box is worked out exactly; other shapes go through
// Bullet's time-of-impact search, for fewer triangles.
#pragma once
#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

namespace engine::detail {

// A box moving along a straight line past the triangles of one mesh (its margin grows each
// triangle). A box and a triangle overlap unless one of 13 axes parts them; along each axis they
// overlap over one stretch of the sweep, and the box first touches the triangle where the last
// of those stretches begins.
class BoxSweep {
 public:
  // The box's poses at both ends of the sweep and the mesh's, all in the world; the box keeps
  // the turn it starts with.
  BoxSweep(const btBoxShape& box, const btTransform& from, const btTransform& to, const btTransform& meshPose,
           btScalar margin);

  // Where along the sweep (0 to 1) the box first touches the triangle (given in the mesh's
  // frame), and the normal there, in the mesh's frame and against the travel. False when it
  // never does, or overlaps it from the start (a cast does not report what it starts in).
  bool Touch(const btVector3 triangle[3], double& fraction, glm::dvec3& normal) const;

  // Adds the part of the triangle within `slack` of the box standing at `fraction`: its area,
  // and its centroid times its area, in the mesh's frame. A part of no area (the box meets an
  // edge or a corner) adds its middle with a weight of next to nothing.
  void AddPatch(const btVector3 triangle[3], double fraction, double slack, glm::dvec3& sum, double& weight) const;

  // The point of the triangle nearest the box's centre standing at `fraction`, in the mesh's frame.
  glm::dvec3 Nearest(const btVector3 triangle[3], double fraction) const;

 private:
  void ToBox(const btVector3 triangle[3], glm::dvec3 p[3]) const;  // from where the box starts
  glm::dvec3 ToMesh(const glm::dvec3& p) const;

  glm::dvec3 start_;   // where the box starts, in the mesh's frame
  glm::dvec3 travel_;  // its path, in its own frame
  glm::dvec3 axes_[3];
  glm::dvec3 half_;
  double margin_ = 0;
};

// The sweep of `shape` against a concave shape at `meshPose` (the collision object `o`): a
// box's nearest touch, at the middle of where it meets the surface; any other shape's hits
// from Bullet's own search, handed to `cb` as Bullet would hand them.
void SweepMesh(const btConvexShape& shape, const btTransform& fromT, const btTransform& toT, const btCollisionObject* o,
               const btConcaveShape& mesh, const btTransform& meshPose, btCollisionWorld::ConvexResultCallback& cb);

}  // namespace engine::detail
