/*
 * Checks the rotation maths and the transform hierarchy built on it: Euler order, handedness,
 * world poses through parents, reparenting and change stamps. Most checks turn a basis vector and
 * compare where it lands, which fixes the sign and order of rotations without looking at
 * quaternion components. The transform tests move a parent or child and read the result from the
 * other side of the link.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"

using namespace engine;

namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Math, EulerRoundTripInZxyOrder) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {80, 190, 300}, {300, 45, 10}, {0, 270, 0}};
  for (const Vec3& e : cases) {
    Quat q = Euler(e);
    Vec3 back = EulerAngles(q);
    // Compares the rotations and not the angles, since different angle triples can describe the
    // same turn.
    EXPECT_LT(Angle(q, Euler(back)), 0.01f) << e.x << "," << e.y << "," << e.z;
  }
  // z first, then x, then y: the x turn is applied after z but before y.
  Quat q = Euler(90, 90, 0);
  // The x turn takes forward to down, which the y turn leaves alone. With y first, forward would
  // end at right.
  ExpectNear(q * Vectors::Forward, Vectors::Down);
  ExpectNear(Euler(0, 90, 0) * Vectors::Forward, Vectors::Right);  // left-handed, y up
  ExpectNear(Euler(0, 0, 90) * Vectors::Right, Vectors::Up);
}

TEST(Math, LookAndFromToRotations) {
  ExpectNear(LookRotation(Vectors::Right) * Vectors::Forward, Vectors::Right);
  // The direction coincides with world up, where the cross product of the two is zero and gives no
  // side axis.
  ExpectNear(LookRotation(Vectors::Up) * Vectors::Forward, Vectors::Up);
  ExpectNear(FromToRotation(Vectors::Up, Vectors::Forward) * Vectors::Up, Vectors::Forward);
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
  // An empty range gives 0 instead of a division by zero.
  EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 3), 0.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 1, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.9f, 1, 0.3f), 1.0f);
}

TEST(TransformTest, WorldPoseThroughParents) {
  Engine eng;
  Transform* p = GameObject::Create("p")->transform();
  Transform* c = GameObject::Create("c", p)->transform();
  p->SetPosition({1, 0, 0});
  p->SetRotation(Euler(0, 90, 0));
  p->SetLocalScale({2, 2, 2});
  c->SetLocalPosition({0, 0, 1});
  // Local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by (1, 0, 0).
  ExpectNear(c->position(), {3, 0, 0});
  ExpectNear(c->forward(), Vectors::Right);
  ExpectNear(c->lossyScale(), {2, 2, 2});
  ExpectNear(p->InverseTransformPoint(c->position()), {0, 0, 1});
  c->SetPosition({1, 0, 4});
  // The way back: (1, 0, 4) less the parent's position is (0, 0, 4), unturned (-4, 0, 0), and
  // halved by the scale (-2, 0, 0).
  ExpectNear(c->localPosition(), {-2, 0, 0});
}

// World rotations are kept between changes: each way a parent's turn can change must reach a
// child that was already asked.
TEST(TransformTest, AChildAlreadyAskedFollowsItsParentsTurns) {
  Engine eng;
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b")->transform();
  Transform* c = GameObject::Create("c", a)->transform();
  Transform* d = GameObject::Create("d", c)->transform();
  // This first question matters: it makes d work out its world rotation before anything above it
  // turns.
  ExpectNear(d->forward(), Vectors::Forward);
  a->SetRotation(Euler(0, 90, 0));
  ExpectNear(d->forward(), Vectors::Right);
  a->Rotate(Vec3(0, 90, 0));
  ExpectNear(d->forward(), Vectors::Back);
  b->SetRotation(Euler(0, -90, 0));
  c->SetParent(b, false);
  ExpectNear(d->forward(), Vectors::Left);
  c->SetParent(a, true);  // keeps its world turn, under a new parent
  ExpectNear(d->forward(), Vectors::Left);
  // Under a at 180 degrees, c kept its world turn of -90, so its local turn is 90. With a back at
  // identity, that alone remains.
  a->SetLocalRotation(QuatIdentity);
  ExpectNear(d->forward(), Vectors::Right);
}

TEST(TransformTest, ReparentKeepsOrResetsWorldPose) {
  Engine eng;
  Transform* a = GameObject::Create("a")->transform();
  Transform* b = GameObject::Create("b")->transform();
  Transform* c = GameObject::Create("c")->transform();
  a->SetPosition({5, 0, 0});
  c->SetPosition({1, 1, 1});
  c->SetParent(a, true);
  ExpectNear(c->position(), {1, 1, 1});
  c->SetParent(b, false);
  // Under a the local position became (1 - 5, 1, 1). Without keeping the world pose, that local
  // value is simply read under b, which sits at the origin.
  ExpectNear(c->position(), {-4, 1, 1});
  EXPECT_EQ(b->GetChild(0), c);
  EXPECT_EQ(b->GetChild(1), nullptr);
  EXPECT_EQ(a->childCount(), 0);
  c->SetParent(c);  // refused: would make a cycle
  EXPECT_EQ(c->parent(), b);
}

TEST(TransformTest, RotateAroundAndLookAt) {
  Engine eng;
  Transform* t = GameObject::Create("t")->transform();
  t->SetPosition({1, 0, 0});
  t->RotateAround(Vec3(0), Vectors::Up, 90);
  ExpectNear(t->position(), {0, 0, -1});
  t->LookAt(Vec3(0, 0, 5));
  ExpectNear(t->forward(), Vectors::Forward);
  std::uint64_t before = t->changeStamp();
  t->Translate({0, 1, 0});
  EXPECT_GT(t->changeStamp(), before);
}
