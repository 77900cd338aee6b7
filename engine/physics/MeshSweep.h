// Convex sweeps against triangle meshes with Bullet's own answers, for less of Bullet's
// time-of-impact search.
#pragma once
#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

namespace engine::detail {

// A box's sweep as seen by the triangles of one mesh: for a triangle, how early in the sweep
// Bullet's search could first report the box touching it. The box's core and the triangle, grown
// by whatever Bullet lets count as touching, must overlap along all 13 separating axes at once;
// each axis allows one stretch of the sweep, and where the stretches meet the box may touch.
class BoxSweep {
 public:
  // The same arguments Bullet's per-triangle search takes: the box's poses at both ends of the
  // sweep and the mesh's, all in the world, and the mesh's margin.
  BoxSweep(const btBoxShape& box, const btTransform& from, const btTransform& to, const btTransform& meshPose,
           btScalar margin);
  // A fraction of the sweep no later than any touch Bullet finds with the triangle (given in the
  // mesh's frame); infinite when there can be none.
  double Earliest(const btVector3 triangle[3]) const;

 private:
  glm::dvec3 start_;   // where the box starts, in the mesh's frame
  glm::dvec3 travel_;  // its path, in its own frame
  glm::dvec3 axes_[3];
  glm::dvec3 half_;
  double grow_ = 0;  // how far the triangle is grown in every direction
};

// Bullet's sweep of `shape` against a concave shape at `meshPose` (the collision object `o`),
// with the hits handed to `cb` exactly as Bullet would hand them.
void SweepMesh(const btConvexShape& shape, const btTransform& fromT, const btTransform& toT, const btCollisionObject* o,
               const btConcaveShape& mesh, const btTransform& meshPose, btCollisionWorld::ConvexResultCallback& cb);

}  // namespace engine::detail
