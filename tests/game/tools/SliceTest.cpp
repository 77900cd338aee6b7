/*
 * Exercises the mesh-cutting tools from the bare geometry up to the components that use it. Plain
 * tests cut meshes with SliceMesh and judge the parts by closure, area, normals and uvs, using the
 * small measuring helpers defined first. Fixture tests then place objects in a scene, step the
 * engine and check what SpatulaController and RemoveMeshTriangles do to the shown meshes, the
 * colliders and the pieces container. The last test covers DissolveByLine, both the values it
 * hands to its materials and its static cut rule. Scene objects are mostly stepped once before
 * they are cut or hit.
 */
#include <algorithm>
#include <map>
#include <tuple>

#include "MeshToolFixture.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shapes.h"
#include "game/tools/DissolveByLine.h"
#include "game/tools/MeshSlicer.h"
#include "game/tools/RemoveMeshTriangles.h"
#include "game/tools/SpatulaController.h"

namespace game::testing {
namespace {

using engine::Vec3;

// Whether the triangles close up: after joining vertices at the same place, every edge is met
// exactly once in each direction.
::testing::AssertionResult Closed(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& tris) {
  // Corners are joined by position, not by index, because a mesh may repeat a corner for each
  // normal or uv that meets there. Rounding to a grid of 1e-4 makes 0.5 and 0.50004 the same key
  // (5000), while 0.50006 falls in the next cell (5001).
  auto key = [&](std::uint32_t i) {
    const Vec3& p = vertices[i];
    return std::tuple{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
  };
  // Counts directed edges: a triangle a, b, c adds a to b, b to c and c to a. Two neighbours wound
  // the same way run along their common edge in opposite directions.
  std::map<std::pair<decltype(key(0)), decltype(key(0))>, int> edges;
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    for (int e = 0; e < 3; ++e) ++edges[{key(tris[i + e]), key(tris[i + (e + 1) % 3])}];
  for (auto& [e, n] : edges) {
    // A hole shows as an edge with no reverse, a flipped triangle or a doubled face as one met
    // twice in the same direction. Demanding exactly one each way also rules out edges shared by
    // more than two triangles.
    auto back = edges.find({e.second, e.first});
    if (n != 1 || back == edges.end() || back->second != 1)
      return ::testing::AssertionFailure() << "an edge is met " << n << " times one way and "
                                           << (back == edges.end() ? 0 : back->second) << " the other";
  }
  return ::testing::AssertionSuccess();
}

// Whether the triangles leave no crack and no face twice: after joining vertices at the same
// place (to the slicer's weld), every edge is met as often one way as the other. A cut that
// nearly follows a face may leave two sheets touching along an edge, which Closed refuses.
::testing::AssertionResult Watertight(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& tris) {
  // The grid here is ten times finer than in Closed, so corners 1e-4 apart stay distinct. The
  // products need no narrower integer than llround gives.
  auto key = [&](std::uint32_t i) {
    const Vec3& p = vertices[i];
    return std::tuple{std::llround(p.x * 1e5), std::llround(p.y * 1e5), std::llround(p.z * 1e5)};
  };
  std::map<std::pair<decltype(key(0)), decltype(key(0))>, int> edges;  // low to high minus high to low
  for (size_t i = 0; i + 2 < tris.size(); i += 3)
    for (int e = 0; e < 3; ++e) {
      // Both directions of an edge are filed under one ordered key, one adding and the other
      // subtracting. An edge whose two ends round to the same key has no direction and is left out
      // of the count.
      auto a = key(tris[i + e]), b = key(tris[i + (e + 1) % 3]);
      if (a < b) ++edges[{a, b}];
      if (b < a) --edges[{b, a}];
    }
  // Only the balance matters: two sheets touching along an edge give +2 and -2, which cancel to 0
  // and pass, whereas Closed would see two each way and fail. A crack leaves +1 or -1.
  for (auto& [e, n] : edges)
    if (n != 0) return ::testing::AssertionFailure() << "an edge is met " << n << " times more one way than the other";
  return ::testing::AssertionSuccess();
}

// Shoelace formula over the closed outline, the modulo joining the last point to the first. The
// unit square sums to 2 and so gives 1; the absolute value makes the winding direction irrelevant.
// It also holds for concave outlines such as the star.
float StarArea(const std::vector<engine::Vec2>& outline) {
  float a = 0;
  for (size_t i = 0; i < outline.size(); ++i) {
    auto p = outline[i], q = outline[(i + 1) % outline.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return std::fabs(a) / 2;
}

// Half the length of the cross product of two sides is a triangle's area, whichever way it is
// wound. It is measured from the mesh itself so that the area reported by a slice has something
// independent to be compared with.
float MeshArea(const engine::Mesh& m) {
  auto t = m.triangles();
  float a = 0;
  for (size_t i = 0; i + 2 < t.size(); i += 3)
    a += 0.5f *
         glm::length(glm::cross(m.vertices[t[i + 1]] - m.vertices[t[i]], m.vertices[t[i + 2]] - m.vertices[t[i]]));
  return a;
}

// Each cut is checked three ways: both parts close up, the cap in the cutting plane has the known
// area, and the two areas together equal the source's plus one cap for each part.
TEST(MeshSlicerTest, CutsCloseBothPartsWithCapsAndShareTheArea) {
  auto box = engine::Shapes::Box();
  auto star = engine::Shapes::Extrude(engine::Shapes::StarOutline(5, 0.5f, 0.22f), 0.6f);
  float starCap = StarArea(engine::Shapes::StarOutline(5, 0.5f, 0.22f));
  struct Case {
    const char* name;
    std::shared_ptr<engine::Mesh> mesh;
    Vec3 normal, point;
    float positiveArea, negativeArea;  // < 0: only their sum is known
    float capArea;
  };
  const float r2 = std::sqrt(2.0f);
  // The box has sides of 1 and is centred on the origin. A cut at y = 0.1 leaves 0.4 above it, so
  // the positive part has its top of 1, four sides of 1 x 0.4 and a cap of 1, 3.6 in all; the
  // negative part has 4.4. Together that is 8, the box's 6 plus two caps. The diagonal cuts halve
  // the surface to 3 and add a cap of 1 x sqrt(2).
  const Case cases[] = {
      {"box across y", box, {0, 1, 0}, {0, 0.1f, 0}, 1 + 4 * 0.4f + 1, 1 + 4 * 0.6f + 1, 1},
      {"box on a diagonal through two edges", box, {1, 0, 1}, {0, 0, 0}, 3 + r2, 3 + r2, r2},
      {"box slanted through its centre", box, {1, 1, 0}, {0, 0, 0}, 3 + r2, 3 + r2, r2},
      {"star between its ends (a concave cap)", star, {0, 1, 0}, {0, 0.25f, 0}, -1, -1, starCap},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshSlice cut = SliceMesh(*c.mesh, c.normal, c.point);
    ASSERT_TRUE(cut.crossed);
    Vec3 n = glm::normalize(c.normal);
    for (const MeshSlicePart* part : {&cut.positive, &cut.negative}) {
      // The positive part lies on the side the normal points to. Multiplying by this sign lets the
      // same checks serve both parts: a vertex's signed distance must not be negative beyond the
      // tolerance.
      float side = part == &cut.positive ? 1.0f : -1.0f;
      EXPECT_EQ(part->normals.size(), part->vertices.size());
      EXPECT_EQ(part->uv.size(), part->vertices.size());
      EXPECT_TRUE(Closed(part->vertices, part->triangles));
      for (const Vec3& v : part->vertices) EXPECT_GE(side * glm::dot(v - c.point, n), -1e-5f);
      // The cap: triangles lying in the plane, facing out of the part.
      float cap = 0;
      for (size_t i = 0; i + 2 < part->triangles.size(); i += 3) {
        Vec3 a = part->vertices[part->triangles[i]], b = part->vertices[part->triangles[i + 1]],
             d = part->vertices[part->triangles[i + 2]];
        // All three corners have to lie in the plane, since an ordinary face that was cut has only
        // an edge or a corner there.
        bool inPlane = std::fabs(glm::dot(a - c.point, n)) < 1e-5f && std::fabs(glm::dot(b - c.point, n)) < 1e-5f &&
                       std::fabs(glm::dot(d - c.point, n)) < 1e-5f;
        // The positive part's outside at the cut is against the normal and the negative part's is
        // along it, so an outward cap triangle gives a negative product in both cases. A cap wound
        // inward would not be counted, and the area check below would fail.
        Vec3 face = glm::cross(b - a, d - a);
        if (inPlane && glm::dot(face, n) * side < 0) cap += 0.5f * glm::length(face);
      }
      EXPECT_NEAR(cap, c.capArea, 1e-4f);
    }
    if (c.positiveArea >= 0) {
      EXPECT_NEAR(cut.positive.area, c.positiveArea, 1e-4f);
      EXPECT_NEAR(cut.negative.area, c.negativeArea, 1e-4f);
    }
    // Holds for the star too, where the separate areas are not known: the cut adds the same cap to
    // each part and must neither lose nor double any of the original surface.
    EXPECT_NEAR(cut.positive.area + cut.negative.area, MeshArea(*c.mesh) + 2 * c.capArea, 1e-3f);
  }
}

// A surface reshaped with its normals put off is cut with the normals it has now, not the ones
// it had before it was reshaped.
TEST(MeshSlicerTest, ACutReadsNormalsPutOffAsTheyAreNow) {
  // Shearing x by half of y tilts some faces, so the normals copied from the box no longer fit.
  // One copy recalculates them at once and the other only marks them as due; both must be cut
  // alike.
  auto box = engine::Shapes::Box();
  engine::Mesh bent = *box, settled;
  for (auto& v : bent.vertices) v.x += v.y * 0.5f;
  settled = bent;
  settled.RecalculateNormals();
  bent.RecalculateNormalsLater();
  const MeshSlice a = SliceMesh(bent, {0, 1, 0}, {0, 0.1f, 0}), b = SliceMesh(settled, {0, 1, 0}, {0, 0.1f, 0});
  ASSERT_TRUE(a.crossed && b.crossed);
  EXPECT_EQ(a.positive.normals, b.positive.normals);
  EXPECT_EQ(a.negative.normals, b.negative.normals);
  EXPECT_TRUE(bent.normalsPending()) << "the source itself is left as it was handed over";
}

TEST(MeshSlicerTest, APlaneThatMissesOrOnlyTouchesCutsNothing) {
  auto box = engine::Shapes::Box();
  struct Case {
    const char* name;
    Vec3 normal, point;
  };
  // Touching is not crossing: a plane through a face, or within the epsilon of it, would split off
  // a part with no thickness. The zero normal describes no plane and is refused in the same way.
  // The parts stay empty whenever crossed is false.
  const Case cases[] = {
      {"beyond the mesh", {0, 1, 0}, {0, 2, 0}},
      {"on a face", {1, 0, 0}, {0.5f, 0, 0}},
      {"just inside a face, within the epsilon", {1, 0, 0}, {0.5f - kSliceEpsilon / 2, 0, 0}},
      {"a zero normal", {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshSlice cut = SliceMesh(*box, c.normal, c.point);
    EXPECT_FALSE(cut.crossed);
    EXPECT_TRUE(cut.positive.vertices.empty() && cut.negative.triangles.empty());
  }
  // Sets the other bound of the tolerance: at ten epsilons inside the face the cut must be made,
  // so the epsilon cannot be widened freely without failing here.
  EXPECT_TRUE(SliceMesh(*box, {1, 0, 0}, {0.5f - kSliceEpsilon * 10, 0, 0}).crossed) << "a sliver past the epsilon";
}

// A slicer held still asks for the same plane again frame after frame. The new cap lies in that
// plane, and rounding must not make it count as crossed, or each repeat would shave off another
// sliver.
TEST(MeshSlicerTest, APartIsNotCutAgainAlongItsOwnCut) {
  auto box = engine::Shapes::Box();
  Vec3 n = glm::normalize(Vec3(0.3f, 1, -0.2f)), p(0.05f, 0.1f, 0);
  MeshSlice first = SliceMesh(*box, n, p);
  ASSERT_TRUE(first.crossed);
  engine::Mesh part;
  first.negative.WriteTo(part);
  EXPECT_FALSE(SliceMesh(part, n, p).crossed);
  EXPECT_FALSE(SliceMesh(part, n, p + n * (kSliceEpsilon / 2)).crossed);
  // The negative part lies against the normal, so moving the plane by -0.01 along it goes into the
  // part and must cut, while the half epsilon the other way above stays at its cap.
  EXPECT_TRUE(SliceMesh(part, n, p - n * 0.01f).crossed);
}

// A part as a cut leaves it, from a mesh.
MeshSlicePart PartOf(const engine::Mesh& m) {
  // Only the geometry is copied and the part's area is not set, which is why the tidying test
  // measures with PartArea instead of reading that field.
  MeshSlicePart part;
  part.vertices = m.vertices;
  part.normals = m.normals;
  part.uv = m.uv;
  part.triangles = m.triangles();
  return part;
}

// Same sum as MeshArea, for a part that has not been written to a mesh.
float PartArea(const MeshSlicePart& p) {
  float a = 0;
  for (size_t i = 0; i + 2 < p.triangles.size(); i += 3)
    a += 0.5f * glm::length(glm::cross(p.vertices[p.triangles[i + 1]] - p.vertices[p.triangles[i]],
                                       p.vertices[p.triangles[i + 2]] - p.vertices[p.triangles[i]]));
  return a;
}

// The same surface, every triangle on vertices of its own and split in four at its edges'
// middles, the new corners' normals and uvs blended as a cut blends them.
MeshSlicePart Shattered(const MeshSlicePart& in) {
  // Makes the worst input for tidying: nothing is shared and each flat face is broken up
  // needlessly. A triangle yields 6 vertices and 4 triangles, so the box goes from 24 vertices and
  // 12 triangles to 72 and 48 with the same surface and look.
  MeshSlicePart out;
  auto add = [&](Vec3 v, Vec3 n, engine::Vec2 uv) {
    out.vertices.push_back(v);
    out.normals.push_back(n);
    out.uv.push_back(uv);
    return static_cast<std::uint32_t>(out.vertices.size() - 1);
  };
  for (size_t t = 0; t + 2 < in.triangles.size(); t += 3) {
    std::uint32_t c[3], m[3];
    for (int k = 0; k < 3; ++k) {
      // m[k] is the middle of the edge from c[k] to c[k + 1], wrapping round to c[0]. The four
      // triangles built from these keep the winding of the one they replace, so facing is
      // unchanged.
      std::uint32_t i = in.triangles[t + k], j = in.triangles[t + (k + 1) % 3];
      c[k] = add(in.vertices[i], in.normals[i], in.uv[i]);
      m[k] = add((in.vertices[i] + in.vertices[j]) * 0.5f, glm::normalize(in.normals[i] + in.normals[j]),
                 (in.uv[i] + in.uv[j]) * 0.5f);
    }
    out.triangles.insert(out.triangles.end(),
                         {c[0], m[0], m[2], m[0], c[1], m[1], m[2], m[1], c[2], m[0], m[1], m[2]});
  }
  return out;
}

// The normal and uv that the part shows at a point of its surface facing `facing`, read off the
// triangle it lies in; false when no triangle of the part holds it.
bool LookAt(const MeshSlicePart& p, const Vec3& at, const Vec3& facing, Vec3& normal, engine::Vec2& uv) {
  for (size_t i = 0; i + 2 < p.triangles.size(); i += 3) {
    std::uint32_t ia = p.triangles[i], ib = p.triangles[i + 1], ic = p.triangles[i + 2];
    Vec3 a = p.vertices[ia], e1 = p.vertices[ib] - a, e2 = p.vertices[ic] - a, d = at - a;
    Vec3 face = glm::cross(e1, e2);
    float len = glm::length(face);
    // A triangle is passed over if it has almost no area, faces another way or does not hold the
    // point in its plane. The area test comes first because the division by len depends on it, and
    // the facing test keeps a point near an edge from being read off the adjoining face.
    if (len < 1e-9f || glm::dot(face / len, facing) < 0.999f || std::fabs(glm::dot(d, face / len)) > 1e-5f) continue;
    float d11 = glm::dot(e1, e1), d12 = glm::dot(e1, e2), d22 = glm::dot(e2, e2), det = d11 * d22 - d12 * d12;
    // Solves d = s * e1 + r * e2 by the dot products with both sides, giving the weights of the
    // second and third corner; the first has 1 - s - r. The point is inside when none is negative,
    // and the small slack accepts points that lie on an edge shared by two triangles.
    float s = (d22 * glm::dot(d, e1) - d12 * glm::dot(d, e2)) / det;
    float r = (d11 * glm::dot(d, e2) - d12 * glm::dot(d, e1)) / det;
    if (s < -1e-4f || r < -1e-4f || s + r > 1 + 1e-4f) continue;
    normal = glm::normalize(p.normals[ia] * (1 - s - r) + p.normals[ib] * s + p.normals[ic] * r);
    uv = p.uv[ia] * (1 - s - r) + p.uv[ib] * s + p.uv[ic] * r;
    return true;
  }
  return false;
}

// Tidying has to undo Shattered at least down to the counts of the part it came from, without
// opening the surface, changing its area or altering what is seen on it. The cylinder adds what a
// box lacks: normals that vary along a surface and vertices that must stay apart because their uvs
// differ.
TEST(MeshSlicerTest, TidyingWeldsAndLaysFacesAgainWithTheSameLook) {
  auto cylinder = engine::Shapes::Cylinder(0.5f, 0.6f, 16);
  engine::Mesh slanted;
  SliceMesh(*cylinder, {0.4f, 1, 0.2f}, {0.05f, 0.1f, 0}).negative.WriteTo(slanted);
  struct Case {
    const char* name;
    MeshSlicePart part;
  };
  const Case cases[] = {
      {"box", PartOf(*engine::Shapes::Box())},
      {"cylinder (smooth side, a uv seam, fanned caps)", PartOf(*cylinder)},
      {"a cut cylinder", PartOf(slanted)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshSlicePart messy = Shattered(c.part);
    MeshSlicePart tidy = messy;
    tidy.Tidy();
    EXPECT_TRUE(Closed(tidy.vertices, tidy.triangles));
    ASSERT_EQ(tidy.normals.size(), tidy.vertices.size());
    ASSERT_EQ(tidy.uv.size(), tidy.vertices.size());
    EXPECT_LE(tidy.vertices.size(), c.part.vertices.size());
    EXPECT_LE(tidy.triangles.size(), c.part.triangles.size());
    EXPECT_NEAR(PartArea(tidy), PartArea(messy), 1e-4f * PartArea(messy));
    // Everywhere on the surface it shows what it showed.
    int wrong = 0;
    for (size_t i = 0; i + 2 < messy.triangles.size(); i += 3) {
      // The sample is the middle of each shattered triangle, where the weights are a third each,
      // so the average of the corners is exactly what that triangle showed. The tidied triangles
      // differ in layout, hence the lookup by position and facing instead of by index.
      std::uint32_t a = messy.triangles[i], b = messy.triangles[i + 1], d = messy.triangles[i + 2];
      Vec3 at = (messy.vertices[a] + messy.vertices[b] + messy.vertices[d]) / 3.0f;
      Vec3 facing = glm::normalize(
          glm::cross(messy.vertices[b] - messy.vertices[a], messy.vertices[d] - messy.vertices[a]));
      Vec3 wasNormal = glm::normalize(messy.normals[a] + messy.normals[b] + messy.normals[d]), normal;
      engine::Vec2 wasUv = (messy.uv[a] + messy.uv[b] + messy.uv[d]) / 3.0f, uv;
      // The limit of 0.9995 allows the normal to turn by about 1.8 degrees. A point that no tidied
      // triangle holds counts as wrong too, so a lost patch of surface is caught here.
      if (!LookAt(tidy, at, facing, normal, uv) || glm::dot(normal, wasNormal) < 0.9995f ||
          glm::length(uv - wasUv) > 1e-4f)
        ++wrong;
    }
    EXPECT_EQ(wrong, 0) << "of " << messy.triangles.size() / 3 << " points";
  }
  // A box's faces are laid again over their four corners.
  MeshSlicePart box = Shattered(PartOf(*engine::Shapes::Box()));
  box.Tidy();
  // Six faces of four corners make 24 vertices, since corners with different normals are not
  // welded, and two triangles a face make 36 indices. Shattered had raised these to 72 and 144.
  EXPECT_EQ(box.vertices.size(), 24u);
  EXPECT_EQ(box.triangles.size(), 36u);
}

TEST(MeshSlicerTest, ALineHeldOverAMeshKeepsItsPartsSmallAndClosed) {
  // A cake cut again and again by a line that climbs through it, rocking about its middle, the
  // bigger part kept each time, as a held slicer does: each cut crosses the faces the last left.
  engine::Mesh cake;
  auto start = engine::Shapes::Cylinder(0.45f, 0.55f, 32);
  cake = *start;
  int cuts = 0;
  size_t most = 0;
  for (int k = 0; k < 240; ++k) {
    // The tilt swings between -8 and 8 degrees while the height rises from -0.25 to just under
    // 0.25, passing 0 at step 120. The changing tilt makes successive planes differ in angle as
    // well as height, so old cap edges are cut at a slant.
    float angle = glm::radians(8.0f) * std::sin(static_cast<float>(k) * 0.07f);
    Vec3 normal(-std::sin(angle), std::cos(angle), 0), point(0.3f, -0.25f + 0.5f * static_cast<float>(k) / 240, 0);
    MeshSlice cut = SliceMesh(cake, normal, point);
    if (!cut.crossed) continue;
    ++cuts;
    // The kept part becomes the next input, so any flaw a cut leaves is carried into the following
    // ones. Equal areas keep the positive part.
    const MeshSlicePart& big = cut.positive.area >= cut.negative.area ? cut.positive : cut.negative;
    // Checked after each cut, not just at the end, so a failure names the cut that caused it.
    // Watertight is used since a nearly repeated plane can make sheets touch, which is allowed
    // here.
    ASSERT_TRUE(Watertight(big.vertices, big.triangles)) << "cut " << k;
    for (size_t i = 0; i + 2 < big.triangles.size(); i += 3)
      ASSERT_GT(glm::length(glm::cross(big.vertices[big.triangles[i + 1]] - big.vertices[big.triangles[i]],
                                       big.vertices[big.triangles[i + 2]] - big.vertices[big.triangles[i]])),
                1e-10f)
          << "a triangle without area after cut " << k;
    big.WriteTo(cake);
    most = std::max(most, cake.vertices.size());
  }
  // Steps whose plane crosses nothing are skipped above, so without this minimum the test could
  // pass having cut hardly anything.
  EXPECT_GT(cuts, 100);
  // A clean cut of the whole cake has about as many; the slivers of 100 cuts would be thousands.
  EXPECT_LE(most, 3 * start->vertices.size());
  // The side still shows its round normals, the caps theirs.
  for (size_t i = 0; i < cake.vertices.size(); ++i) {
    Vec3 v = cake.vertices[i], n = cake.normals[i];
    float r = glm::length(engine::Vec2(v.x, v.z));
    // Picks the vertices of the round side: a level normal, and close to the radius of 0.45. The
    // radius test also keeps the division by r below away from zero. There the normal must point
    // almost straight out from the axis, however often it was blended by cuts.
    if (std::fabs(n.y) < 1e-3f && r > 0.44f) {
      EXPECT_GT(glm::dot(n, Vec3(v.x, 0, v.z) / r), 0.99f) << "vertex " << i;
    }
  }
}

// Builds the scene a spatula needs: cakes tagged as sliceable, a container that receives the cut
// pieces, and two transforms for the ends of the line. Pieces() looks the container up by name, so
// Spatula() has to be called before it.
class SpatulaTest : public MeshToolFixture {
 protected:
  engine::GameObject* Cake(const char* name, const Vec3& pos, std::shared_ptr<engine::Mesh> mesh = nullptr) {
    auto* go = MeshObject(name, mesh ? mesh : engine::Shapes::Cylinder(0.5f, 0.6f, 16), pos);
    go->tag = "Sliceable";
    return go;
  }
  SpatulaController* Spatula() {
    auto* go = engine::GameObject::Create("Spatula");
    auto* s = go->AddComponent<SpatulaController>();
    s->ObjectContainer = engine::GameObject::Create("Pieces")->transform();
    start_ = engine::GameObject::Create("Start")->transform();
    end_ = engine::GameObject::Create("End")->transform();
    s->StartTrans = start_;
    s->EndTrans = end_;
    return s;
  }
  static int Pieces() { return static_cast<int>(engine::GameObject::Find("Pieces")->transform()->childCount()); }
  engine::Transform* start_ = nullptr;
  engine::Transform* end_ = nullptr;
};

TEST_F(SpatulaTest, ALineCutsEverySliceableObjectItsPlaneCrossesIntoABiggerAndASmallerPart) {
  auto shared = engine::Shapes::Cylinder(0.5f, 0.6f, 16);
  auto* a = Cake("Cake A", {0, 0, 5}, shared);
  auto* b = Cake("Cake B", {0, 3, 5}, shared);
  auto* plate = MeshObject("Plate", engine::Shapes::Box(), {0.2f, 0, 5});
  auto plateMesh = plate->GetComponent<engine::MeshFilter>()->sharedMesh();
  SpatulaController* s = Spatula();
  eng->Step();
  float before = MeshArea(*shared);
  // A vertical line a little right of Cake A's centre, seen from the origin: the plane holds the
  // view ray (x = 0.06 z) and cuts Cake A into a big left and a small right part. It runs up
  // through Cake B as well; the plate is not sliceable.
  EXPECT_EQ(s->DrawLine({0.3f, -1, 5}, {0.3f, 1, 5}, glm::normalize(Vec3(0.3f, 1, 5))), 2);
  EXPECT_EQ(plate->GetComponent<engine::MeshFilter>()->sharedMesh(), plateMesh);
  EXPECT_EQ(plateMesh->vertexCount(), 24);
  ASSERT_EQ(Pieces(), 2);
  auto* piece = engine::GameObject::Find("Pieces")->transform()->GetChild(0)->gameObject();
  // Without the cakes' tag the piece is left out of later cuts, which keeps one stroke from
  // dividing its own offcuts. It takes the cake's position because its vertices remain in the
  // cake's local frame.
  EXPECT_EQ(piece->tag, "Untagged");
  EXPECT_EQ(piece->transform()->position(), a->transform()->position());
  auto* collider = piece->GetComponent<engine::MeshCollider>();
  ASSERT_TRUE(collider);
  EXPECT_TRUE(collider->enabled());
  auto bigMesh = a->GetComponent<engine::MeshFilter>()->sharedMesh();
  auto smallMesh = piece->GetComponent<engine::MeshFilter>()->sharedMesh();
  // The collider must use the piece's own mesh, or physics would go on meeting the shape of the
  // whole cake.
  EXPECT_EQ(collider->sharedMesh(), smallMesh);
  EXPECT_GT(MeshArea(*bigMesh), 2 * MeshArea(*smallMesh));
  for (const Vec3& v : smallMesh->vertices) {
    Vec3 w = piece->transform()->TransformPoint(v);
    EXPECT_GT(w.x, 0.06f * w.z - 1e-4f) << "the piece is right of the plane";
  }
  // The last cut's parts are Cake B's.
  EXPECT_EQ(s->biggerMesh, b->GetComponent<engine::MeshFilter>()->sharedMesh());
  auto* pieceB = engine::GameObject::Find("Pieces")->transform()->GetChild(1)->gameObject();
  EXPECT_EQ(s->smallerMesh, pieceB->GetComponent<engine::MeshFilter>()->sharedMesh());
  // The cakes shared a mesh: cutting them never touched it.
  EXPECT_FLOAT_EQ(MeshArea(*shared), before);
  EXPECT_NE(b->GetComponent<engine::MeshFilter>()->sharedMesh(), shared);
}

TEST_F(SpatulaTest, DegenerateLinesCutNothingAndSaySoOnce) {
  auto* cake = Cake("Cake", {0, 0, 5});
  SpatulaController* s = Spatula();
  eng->Step();
  auto mesh = cake->GetComponent<engine::MeshFilter>()->sharedMesh();
  engine::LogCapture log;
  // The end at the origin gives no depth; a line along the depth gives no plane.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s->DrawLine({0, 0, 5}, {0, 0, 0}, engine::Normalized(Vec3(0))), 0);
  EXPECT_EQ(s->DrawLine({0, 0, 2}, {0, 0, 6}, {0, 0, 1}), 0);
  // Four refused lines in a row, of two different kinds, give a single message, so a bad line held
  // for many frames does not flood the log.
  EXPECT_EQ(log.Count("gives no plane"), 1);
  EXPECT_EQ(Pieces(), 0);
  EXPECT_EQ(cake->GetComponent<engine::MeshFilter>()->sharedMesh(), mesh);
  // A line of no length runs along x: its plane's normal is depth x (1, 0, 0).
  EXPECT_EQ(s->DrawLine({0, 0.1f, 5}, {0, 0.1f, 5}, {0, 0, 1}), 1);
  EXPECT_NEAR(glm::length(s->slicePlane.normal - Vec3(0, 1, 0)), 0, 1e-6f);
  EXPECT_EQ(log.Count("gives no plane"), 1);
  EXPECT_FALSE(s->DrawLine({0, 0, 0}, {0, 0, 0}, engine::Normalized(Vec3(0))));
  EXPECT_EQ(log.Count("gives no plane"), 2) << "said again after a good line";
}

TEST_F(SpatulaTest, AHeldStillLineCutsOnceAndAMovingOneCutsAPieceAFrameAtMost) {
  auto* cake = Cake("Cake", {0, 0, 5});
  SpatulaController* s = Spatula();
  s->Scrape = true;
  start_->SetPosition({0.1f, -1, 5});
  end_->SetPosition({0.1f, 1, 5});
  eng->RunFrames(10);
  // The first frame cuts; in the nine that follow, the cake's new face lies in the plane and only
  // touches it, so no second piece appears.
  EXPECT_EQ(Pieces(), 1);
  // Dragged left into the cake, 0.02 a frame: a thin piece off it each frame.
  for (int f = 1; f <= 10; ++f) {
    start_->SetPosition({0.1f - 0.02f * f, -1, 5});
    end_->SetPosition({0.1f - 0.02f * f, 1, 5});
    eng->Step();
    // One piece from the still line plus at most one for each frame of dragging. The minimum of 5
    // after the loop keeps a slicer that stops cutting after its first piece from passing.
    EXPECT_LE(Pieces(), 1 + f);
  }
  EXPECT_GE(Pieces(), 5);
  // Back out to the right, where only pieces are: nothing more is cut.
  start_->SetPosition({2, -1, 5});
  end_->SetPosition({2, 1, 5});
  int pieces = Pieces();
  eng->RunFrames(5);
  EXPECT_EQ(Pieces(), pieces);
  EXPECT_TRUE(Closed(cake->GetComponent<engine::MeshFilter>()->sharedMesh()->vertices,
                     cake->GetComponent<engine::MeshFilter>()->sharedMesh()->triangles()));
}

TEST_F(SpatulaTest, SeparateMeshesMovesThePartsApartAlongTheCut) {
  auto* pos = engine::GameObject::Create("Positive");
  auto* neg = engine::GameObject::Create("Negative");
  pos->transform()->SetEulerAngles({0, 0, 90});  // local up is world -x
  SpatulaController* s = Spatula();
  s->separation = 0.25f;
  // The normal is given in the positive part's local frame. Turned by 90 degrees its up is (-1, 0,
  // 0), so it moves to x = -0.25 and the other part the opposite way to 0.25. The negative object
  // is not turned; read in its own frame, the normal would have moved it along y instead.
  s->SeparateMeshes(pos->transform(), neg->transform(), {0, 1, 0});
  EXPECT_NEAR(glm::length(pos->transform()->position() - Vec3(-0.25f, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::length(neg->transform()->position() - Vec3(0.25f, 0, 0)), 0, 1e-5f);
}

TEST(TriangleRemovalTest, RemovesExactlyThatTriangle) {
  const std::vector<std::uint32_t> three = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    std::vector<std::uint32_t> list;
    int t;
    bool removed;
    std::vector<std::uint32_t> after;
  };
  // Triangle t owns the indices 3t to 3t + 2, so t = 1 removes 3, 4 and 5 and the later ones move
  // down. A number out of range, negative or with fewer than three indices left must return false
  // and leave the list as it was.
  const Case cases[] = {
      {three, 0, true, {3, 4, 5, 6, 7, 8}},
      {three, 1, true, {0, 1, 2, 6, 7, 8}},
      {three, 2, true, {0, 1, 2, 3, 4, 5}},
      {three, 3, false, three},
      {three, -1, false, three},
      {{0, 1, 2}, 0, true, {}},
      {{}, 0, false, {}},
      {{0, 1, 2, 3}, 1, false, {0, 1, 2, 3}},  // a trailing index is no triangle
  };
  for (const Case& c : cases) {
    std::vector<std::uint32_t> list = c.list;
    EXPECT_EQ(RemoveMeshTriangles::RemoveTriangle(list, c.t), c.removed) << "triangle " << c.t;
    EXPECT_EQ(list, c.after) << "triangle " << c.t;
  }
}

class TriangleHitTest : public MeshToolFixture {
 protected:
  // The collider gets the very mesh that is shown, so the triangle number in a ray hit refers to
  // the same triangle in the visible mesh.
  engine::GameObject* Dome(const Vec3& pos) {
    auto* dome = MeshObject("Dome", engine::Shapes::Sphere(1, 12, 8), pos);
    auto* filter = dome->GetComponent<engine::MeshFilter>();
    dome->AddComponent<engine::MeshCollider>()->SetSharedMesh(filter->sharedMesh());
    return dome;
  }
  static size_t Triangles(engine::GameObject* go) {
    return go->GetComponent<engine::MeshFilter>()->sharedMesh()->triangles().size() / 3;
  }
};

TEST_F(TriangleHitTest, APointerPressRemovesTheTriangleUnderItAndTheColliderFollows) {
  auto* cam = engine::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<engine::Camera>();
  auto* dome = Dome({0, 0, 6});
  dome->AddComponent<RemoveMeshTriangles>();
  eng->Step();
  size_t before = Triangles(dome);
  auto mesh = dome->GetComponent<engine::MeshFilter>()->sharedMesh();
  // A copy, taken before the press, so that the later comparison still holds the old values if the
  // mesh is edited in place. Equal normals also mean the vertex count is unchanged: only the
  // triangle list gets shorter.
  std::vector<Vec3> normals = mesh->normals;
  // The dome has radius 1 and its centre at z = 6, so its near side is about 5 away. Projecting a
  // point there gives the screen position to press, and the first ray notes the distance before
  // anything is removed.
  Vec3 s = camera->WorldToScreenPoint({0.1f, 0.1f, 5});
  engine::RaycastHit first;
  ASSERT_TRUE(engine::Physics::Raycast(camera->ScreenPointToRay(s), first));
  engine::LogCapture log;
  engine::Input::Feed({engine::PointerAction::Down, {s.x, s.y}});
  eng->Step();
  EXPECT_EQ(log.Count("Hit something"), 1);
  EXPECT_EQ(Triangles(dome), before - 1);
  auto changed = dome->GetComponent<engine::MeshFilter>()->sharedMesh();
  EXPECT_EQ(dome->GetComponent<engine::MeshCollider>()->sharedMesh(), changed);
  EXPECT_EQ(changed->normals, normals) << "the rest of the mesh keeps its normals";
  // Through the hole the ray now meets the far side.
  engine::RaycastHit second;
  ASSERT_TRUE(engine::Physics::Raycast(camera->ScreenPointToRay(s), second));
  // The far side lies almost 2 further on. Asking for more than 1 rules out a neighbouring
  // triangle of the near side, and shows that the physics shape has the hole as well as the
  // visible mesh.
  EXPECT_GT(second.distance, first.distance + 1);
}

TEST_F(TriangleHitTest, HitsWithoutATriangleOrAMeshRemoveNothing) {
  // Two ways for a hit to be unusable: the box collider's hit names no triangle, and the second
  // object has a mesh collider but no mesh filter whose mesh could be changed. Each must be
  // refused with a message, hence the count of 2.
  auto* box = MeshObject("Box", engine::Shapes::Box(), {0, 0, 5});
  box->AddComponent<engine::BoxCollider>();
  auto* bare = engine::GameObject::Create("Bare");
  bare->transform()->SetPosition({3, 0, 5});
  auto* mc = bare->AddComponent<engine::MeshCollider>();
  mc->SetSharedMesh(engine::Shapes::Box());
  eng->Step();
  engine::LogCapture log;
  for (Vec3 at : {Vec3(0, 0, 0), Vec3(3, 0, 0)}) {
    engine::RaycastHit hit;
    ASSERT_TRUE(engine::Physics::Raycast(at, {0, 0, 1}, hit));
    EXPECT_FALSE(RemoveMeshTriangles::RemoveHitTriangle(hit));
  }
  EXPECT_EQ(Triangles(box), 12u);
  EXPECT_EQ(log.Count("no triangle of a mesh"), 2);
}

TEST_F(TriangleHitTest, SpawnCubesRemovesTheTriangleAheadOfTheCutTransform) {
  auto* dome = Dome({0, 0, 4});
  SpatulaController* s = engine::GameObject::Create("Spatula")->AddComponent<SpatulaController>();
  auto* cut = engine::GameObject::Create("Cut");
  s->CutTrans = cut->transform();
  eng->Step();
  size_t before = Triangles(dome);
  // The cut transform stands at the origin unturned and so faces along z to the dome at 4. After
  // the half turn it faces the other way, and the count must stay where the first call left it.
  s->SpawnCubes();
  EXPECT_EQ(Triangles(dome), before - 1);
  cut->transform()->SetEulerAngles({0, 180, 0});  // facing away: nothing ahead
  s->SpawnCubes();
  EXPECT_EQ(Triangles(dome), before - 1);
}

TEST_F(MeshToolFixture, DissolveByLineFeedsItsMaterialsAndTheCutRuleFollowsTheSettings) {
  auto* o = engine::GameObject::Create("Origin");
  auto* t = engine::GameObject::Create("Target");
  o->transform()->SetPosition({1, 2, 3});
  t->transform()->SetPosition({1, 5, 3});
  auto mat = std::make_shared<engine::Material>("DissolveLine");
  auto* d = engine::GameObject::Create("Bar")->AddComponent<DissolveByLine>();
  // The empty entry checks that a gap in the list is passed over while the real material still
  // receives its values.
  d->materials = {mat, nullptr};
  d->distance = 2;
  d->interpolate = 0.25f;
  d->reverse = true;
  eng->Step();
  EXPECT_EQ(mat->GetFloat("_Distance"), 1) << "nothing before both ends are set";
  // Until now the material kept its own distance of 1 although the component's is 2. With both
  // ends set, a single step passes on the positions, with 0 as fourth component, and the settings,
  // the two switches becoming 1 or 0.
  d->origin = o->transform();
  d->target = t->transform();
  eng->Step();
  EXPECT_EQ(mat->GetVector("_Origin"), engine::Vec4(1, 2, 3, 0));
  EXPECT_EQ(mat->GetVector("_Target"), engine::Vec4(1, 5, 3, 0));
  EXPECT_EQ(mat->GetFloat("_Distance"), 2);
  EXPECT_EQ(mat->GetFloat("_Reverse"), 1);
  EXPECT_EQ(mat->GetFloat("_FromLine"), 0);
  EXPECT_EQ(mat->GetFloat("_Interpolation"), 0.25f);

  struct Case {
    Vec3 point;
    float distance, interpolation;
    bool reverse, fromLine, cut;
  };
  const Vec3 origin(0, 0, 0), target(0, 2, 0);
  // Without fromLine the expected values compare the height along the line with distance x
  // interpolation: 0.5 is below 1 and cut, 1.5 is not, and 0.4 is below 1 x 0.5 even 5 units to
  // the side. With fromLine the distance from the line counts, which goes on past its ends: (0.5,
  // 9, 0) is only 0.5 away and cut. Reverse turns each answer round.
  const Case cases[] = {
      {{0, 0.5f, 0}, 1, 1, false, false, true}, {{0, 1.5f, 0}, 1, 1, false, false, false},
      {{0, 1.5f, 0}, 1, 1, true, false, true},  {{0, 0.5f, 0}, 1, 1, true, false, false},
      {{0, -1, 0}, 1, 0, false, false, true},   {{0, 0.5f, 0}, 1, 0, false, false, false},
      {{0.5f, 9, 0}, 1, 1, false, true, true},  {{1.5f, 0, 0}, 1, 1, false, true, false},
      {{1.5f, 0, 0}, 1, 1, true, true, true},   {{5, 0.4f, 0}, 1, 0.5f, false, false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DissolveByLine::IsCut(c.point, origin, target, c.distance, c.interpolation, c.reverse, c.fromLine), c.cut)
        << c.point.x << ", " << c.point.y << " reverse " << c.reverse << " from line " << c.fromLine;
  // Origin and target coincide, so there is no direction to measure against and the distance is
  // taken from that point. It is exactly 1 here, equal to the limit, and a point at the limit is
  // not cut.
  EXPECT_FALSE(DissolveByLine::IsCut({1, 0, 0}, origin, origin, 1, 1, false, true)) << "no line: from the origin";
}

}  // namespace
}  // namespace game::testing
