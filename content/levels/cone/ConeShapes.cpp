/*
 * Builds the meshes and textures of the cones from a table of designs. The body's inner wall, the
 * lying outline and the dip coats sample a design's profile through RadiusAt and then pass through
 * its bend, so a change to either moves them together. The dough sheet is one grid evaluated flat,
 * half curled and rolled, the last two kept as blend shapes. The cream starts from CreamStop:
 * CreamRope lays a rope through the stops and CreamPieces cuts it at them, so these must agree on
 * the stop count and angle.
 */
#include "content/levels/cone/ConeShapes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/levels/LevelKit.h"
#include "engine/core/AssetCaches.h"

namespace content::cone {

using namespace engine;

namespace {

constexpr float H = kConeHeight, R = kConeRadius;
constexpr float kTau = 2 * Mathf::PI;

float Fract(float x) { return x - std::floor(x); }
float Line(float d, float width) { return Mathf::Clamp01(1 - std::fabs(d) / width); }

// Light patterns: the liquid's colour tints them.
Color Shade(float dark) {
  float g = 1 - 0.32f * Mathf::Clamp01(dark);
  return {g, g, g, 1};
}
Color Grid(float u, float v) {
  // Both sums take a whole multiple of u, so the lines at u = 0 and u = 1 meet at the seam.
  float a = Fract(u * 10 + v * 8), b = Fract(u * 10 - v * 8);
  return Shade(std::max(Line(a - 0.5f, 0.12f), Line(b - 0.5f, 0.12f)));
}
Color Stripes(float, float v) { return Shade(Line(Fract(v * 9) - 0.5f, 0.18f)); }
Color Zigzag(float u, float v) {
  // A triangle wave, 0.125 at a cell's edges and 0 in its middle, so neighbouring cells join into
  // one zigzag.
  float zig = std::fabs(Fract(u * 12) - 0.5f) * 0.25f;
  return Shade(Line(Fract(v * 7 + zig) - 0.5f, 0.14f));
}
Color Dots(float u, float v) {
  // Odd columns shift by half a row; twelve columns add up to six whole rows, so the seam still
  // matches.
  float cu = Fract(u * 12) - 0.5f, cv = Fract(v * 9 + 0.5f * std::floor(u * 12)) - 0.5f;
  return Shade(std::sqrt(cu * cu + cv * cv) < 0.22f ? 1.0f : 0.0f);
}
Color Scales(float u, float v) {
  float row = std::floor(v * 10);
  // The circle's centre sits at 0.9 of the row, so mostly the arc below it shows, and odd rows
  // shift by half a scale.
  float cu = Fract(u * 14 + 0.5f * row) - 0.5f, cv = Fract(v * 10) - 0.9f;
  return Shade(Line(std::sqrt(cu * cu + cv * cv) - 0.45f, 0.08f));
}
Color Tinsel(float u, float v) {
  float wave = 0.08f * std::sin(u * kTau * 5);
  return Shade(0.6f * Line(Fract(v * 5 + wave) - 0.5f, 0.1f));
}
Color Knuckles(float u, float v) {
  return Shade(0.5f * Line(Fract(v * 6) - 0.5f, 0.05f) * Line(Fract(u * 2) - 0.5f, 0.3f));
}
Color Freckled(float u, float v) {
  // One pseudo-random value for each cell of a 40 by 30 grid, the same on every call; about 7% of
  // cells pass 0.93.
  float n = Fract(std::sin(std::floor(u * 40) * 12.9898f + std::floor(v * 30) * 78.233f) * 43758.5453f);
  return Shade(n > 0.93f ? 1.0f : 0.25f * Line(Fract(u * 5) - 0.5f, 0.06f));
}
Color Lattice(float u, float v) {
  float a = Fract(u * 8 + v * 12), b = Fract(u * 8 - v * 12), c = Fract(v * 6);
  return Shade(std::max({Line(a - 0.5f, 0.1f), Line(b - 0.5f, 0.1f), Line(c - 0.5f, 0.06f)}));
}

Vec3 Same(Vec3 p) { return p; }

// A straight cone, with inner points so its normals stay smooth.
std::vector<Vec2> Straight() { return {{R, H}, {R * 0.66f, H * 0.66f}, {R * 0.33f, H * 0.33f}, {0.004f, 0}}; }

}  // namespace

float RadiusAt(const ConeDesign& d, float y) {
  const auto& p = d.profile;
  for (size_t i = 0; i + 1 < p.size(); ++i)
    if (y <= p[i].y && y >= p[i + 1].y) {
      float t = p[i].y != p[i + 1].y ? (y - p[i + 1].y) / (p[i].y - p[i + 1].y) : 0;
      return p[i + 1].x + (p[i].x - p[i + 1].x) * t;
    }
  return y > p.front().y ? p.front().x : p.back().x;
}

const std::vector<ConeDesign>& Designs() {
  using T = game::IceCreamConeType;
  // Made on the first call, so it is ready when another file's static initialiser asks for it, as
  // the prefab registration does. Callers keep references to the elements, so the list must stay
  // unchanged.
  static const std::vector<ConeDesign> designs = {
      {T::Pattern1, "Pattern1", true, Straight(), Same, Grid},
      {T::Fish,
       "Fish",
       false,
       {{R * 0.92f, H},
        {R * 1.08f, H * 0.86f},
        {R * 1.02f, H * 0.66f},
        {R * 0.7f, H * 0.42f},
        {R * 0.34f, H * 0.2f},
        {R * 0.14f, H * 0.08f},
        {0.004f, 0}},
       Same,
       Scales},
      {T::Pattern2, "Pattern2", true, Straight(), Same, Stripes},
      {T::XmasTree,
       "XmasTree",
       false,
       {{R * 0.9f, H},
        {R * 1.04f, H * 0.93f},
        {R * 0.66f, H * 0.74f},
        {R * 0.84f, H * 0.72f},
        {R * 0.46f, H * 0.5f},
        {R * 0.62f, H * 0.48f},
        {R * 0.26f, H * 0.24f},
        {R * 0.38f, H * 0.22f},
        {0.004f, 0}},
       Same,
       Tinsel},
      {T::Pattern3, "Pattern3", true, Straight(), Same, Zigzag},
      {T::Dotted, "Dotted", false, Straight(), Same, Dots},
      {T::Hand,
       "Hand",
       false,
       {{R * 1.02f, H},
        {R * 1.1f, H * 0.82f},
        {R * 0.86f, H * 0.62f},
        {R * 0.5f, H * 0.36f},
        {R * 0.18f, H * 0.12f},
        {0.004f, 0}},
       Same,
       Knuckles},
      {T::Banana,
       "Banana",
       false,
       {{R * 0.95f, H},
        {R * 0.9f, H * 0.8f},
        {R * 0.72f, H * 0.55f},
        {R * 0.45f, H * 0.3f},
        {R * 0.22f, H * 0.1f},
        {0.004f, 0}},
       [](Vec3 p) {
         // 0 at the rim and 1 at the tip; squared, so the rim stays put, the middle moves 0.07
         // along x and the tip 0.28.
         float t = 1 - p.y / H;
         return Vec3(p.x + 0.28f * t * t, p.y, p.z);
       },
       Freckled},
      {T::EiffelTower,
       "EiffelTower",
       false,
       {{R * 1.1f, H},
        {R * 0.82f, H * 0.9f},
        {R * 0.5f, H * 0.7f},
        {R * 0.56f, H * 0.64f},
        {R * 0.3f, H * 0.4f},
        {R * 0.34f, H * 0.36f},
        {R * 0.12f, H * 0.12f},
        {0.004f, 0}},
       Same,
       Lattice},
  };
  return designs;
}

std::shared_ptr<Mesh> ConeBody(const ConeDesign& d) {
  // The rim's lip, then down the outside; the eiffel tower stands on four sides.
  const int segments = d.type == game::IceCreamConeType::EiffelTower ? 4 : 40;
  std::vector<Vec2> outer = {{R * 0.9f, H}, {R * 1.0f, H + 0.02f}};
  for (const Vec2& p : d.profile) outer.push_back(p);
  auto mesh = levels::Lathe(outer, segments, 1);
  std::vector<Vec2> inner;
  for (int i = 0; i <= 8; ++i) {
    float y = 0.08f + (H - 0.08f) * static_cast<float>(i) / 8;
    inner.emplace_back(RadiusAt(d, y) * 0.9f, y);
  }
  // The outer profile's first point, so the two walls meet. The fish's own rim would give 0.92 *
  // 0.9 = 0.828 R here and leave a gap.
  inner.back() = {R * 0.9f, H};
  levels::Append(*mesh, *levels::Lathe(inner, segments, 1));
  for (Vec3& v : mesh->vertices) v = d.bend(v);
  mesh->RecalculateNormals(70);
  mesh->RecalculateBounds();
  mesh->RecalculateTangents();
  mesh->name = d.folder + " Cone";
  return mesh;
}

// Bends both edges at 25 heights, then runs along the lower edge to the rim and back along the
// upper. The negated x matches the tray's pose, where the cone's x points along -z.
std::vector<Vec2> LyingOutline(const ConeDesign& d, float grow) {
  // Lying along x with the tip at -H / 2; the bend sways it toward -z.
  std::vector<Vec2> upper, lower;
  for (int i = 0; i <= 24; ++i) {
    float y = H * static_cast<float>(i) / 24;
    // The profiles narrow to 0.004 at the tip; 0.02 keeps some width there before growing.
    float r = std::max(RadiusAt(d, y), 0.02f) + grow;
    Vec3 a = d.bend({r, y, 0}), b = d.bend({-r, y, 0});
    upper.emplace_back(y - H / 2, -b.x);
    lower.emplace_back(y - H / 2, -a.x);
  }
  std::vector<Vec2> outline(lower.begin(), lower.end());
  outline.insert(outline.end(), upper.rbegin(), upper.rend());
  return outline;
}

std::shared_ptr<Texture2D> Pattern(const ConeDesign& d) {
  auto t = levels::Painted(128, d.pattern);
  t->name = "Cone " + d.folder;
  return t;
}

namespace {
// A coat hugging the design between two heights, bent as the design is.
std::shared_ptr<Mesh> Coat(const ConeDesign& d, float from, float to, bool overRim) {
  std::vector<Vec2> profile;
  if (overRim)
    profile = {{R * 0.78f, H - 0.1f}, {R * 0.86f, H - 0.02f}, {R * 0.97f, H + 0.04f}, {R * 1.12f, H + 0.025f}};
  for (int i = 0; i <= 10; ++i) {
    float y = to - (to - from) * static_cast<float>(i) / 10;
    profile.emplace_back(RadiusAt(d, y) * 1.09f + 0.008f, y);
  }
  // Closes the coat just under the tip instead of at the profile's radius; this assumes `from` is
  // the tip's height, 0.
  if (!overRim) profile.back() = {0.01f, -0.012f};
  const int segments = d.type == game::IceCreamConeType::EiffelTower ? 4 : 40;
  auto m = levels::Lathe(profile, segments);
  for (Vec3& v : m->vertices) v = d.bend(v);
  m->RecalculateNormals(70);
  return m;
}
}  // namespace

std::shared_ptr<Mesh> TopCoat(const ConeDesign& d) {
  auto m = Coat(d, H - kCoatReach - 0.04f, H, true);
  // Turned over at the rim: y from the rim toward the tip.
  for (Vec3& v : m->vertices) v = {v.x, H - v.y, -v.z};
  // Two axes change sign, which is a half turn about x, not a mirror, so the triangles keep their
  // facing and the normals need only the same signs.
  for (Vec3& n : m->normals) n = {n.x, -n.y, -n.z};
  m->RecalculateBounds();
  m->RecalculateTangents();
  m->name = d.folder + " Top Coat";
  return m;
}

std::shared_ptr<Mesh> BottomCoat(const ConeDesign& d) {
  auto m = Coat(d, 0, kCoatReach + 0.04f, false);
  m->RecalculateBounds();
  m->RecalculateTangents();
  m->name = d.folder + " Bottom Coat";
  return m;
}

namespace {

// The rolled or half-rolled sheet: a cone of rim radius `radius` and slant kSlant lying on y = 0,
// tip at the origin, along (cos b, sin b, 0); the sheet's angle phi winds psi = phi L / radius
// about it, each turn a little further out so the layers do not fight.
struct Roll {
  float sinB, cosB, wraps;
  explicit Roll(float radius) {
    float slant = std::sqrt(H * H + R * R);
    sinB = radius / slant;
    cosB = std::sqrt(1 - sinB * sinB);
    wraps = slant / radius;
  }
  Vec3 Axis() const { return {cosB, sinB, 0}; }
  Vec3 At(float r, float phi) const {
    float psi = phi * wraps;
    // Without the small term, rho * psi = r * phi, so rolling bends the sheet and does not stretch
    // it. The term adds 1.2% of r for each turn of psi, which keeps the layers apart.
    float rho = r * (sinB + 0.012f * psi / kTau);
    float h = r * cosB;
    // In the cone's own space (axis y, psi = 0 toward -z), then laid on its side.
    Vec3 s(rho * std::sin(psi), h, -rho * std::cos(psi));
    // The images of the cone's x, y and z axes. At psi = 0 the point comes out at (r, 0, 0), so
    // the sheet's phi = 0 ray stays on the ground while the rest curls over it.
    Vec3 c0(0, 0, 1), c1(cosB, sinB, 0), c2(-sinB, cosB, 0);
    return c0 * s.x + c1 * s.y + c2 * s.z;
  }
};

constexpr int kSheetRings = 12, kSheetSegments = 132;

// The sheet's grid (rings x seam-split columns) at the shape the function gives.
std::shared_ptr<Mesh> SheetAt(const std::function<Vec3(float r, float phi)>& at) {
  auto m = std::make_shared<Mesh>();
  const float slant = std::sqrt(H * H + R * R);
  // The finished cone's winding, used for the texture in all three shapes. It is about 3.39, so
  // phi from -pi to pi covers 3.39 turns and u runs past 0..1; the texture has to repeat.
  const float wraps = slant / R;
  const int cols = kSheetSegments + 1;
  for (int k = 0; k <= kSheetRings; ++k) {
    float r = slant * static_cast<float>(k) / kSheetRings;
    for (int j = 0; j < cols; ++j) {
      float phi = -Mathf::PI + kTau * static_cast<float>(j) / kSheetSegments;
      m->vertices.push_back(at(r, phi));
      // As the finished cone's texture lies once rolled.
      m->uv.emplace_back((phi * wraps - Mathf::PI / 2) / kTau, r / slant);
    }
  }
  auto& tris = m->subMeshes[0];
  for (int k = 0; k < kSheetRings; ++k)
    for (int j = 0; j < kSheetSegments; ++j) {
      auto a = static_cast<std::uint32_t>(k * cols + j), b = a + 1;
      auto c = a + static_cast<std::uint32_t>(cols), d = c + 1;
      tris.insert(tris.end(), {a, c, b, b, c, d});
    }
  m->RecalculateNormals();
  levels::MakeTwoSided(*m);
  m->RecalculateNormals();
  m->RecalculateBounds();
  return m;
}

}  // namespace

// The same axes as in Roll::At; they must stay equal or the finished cone will not lie where the
// sheet has rolled.
Quat RolledRotation() {
  Roll roll(R);
  glm::mat3 m(Vec3(0, 0, 1), Vec3(roll.cosB, roll.sinB, 0), Vec3(-roll.sinB, roll.cosB, 0));
  return glm::quat_cast(m);
}

std::shared_ptr<Mesh> DoughSheet() {
  static MadeAsset sheet([] {
    auto flat = SheetAt([](float r, float phi) { return Vec3(r * std::cos(phi), 0.004f, r * std::sin(phi)); });
    const Roll half(R * 2), rolled(R);
    auto curled = SheetAt([&half](float r, float phi) { return half.At(r, phi); });
    auto cone = SheetAt([&rolled](float r, float phi) { return rolled.At(r, phi); });
    for (auto* target : {curled.get(), cone.get()}) {
      std::vector<Vec3> dv(flat->vertices.size()), dn(flat->vertices.size());
      // The offsets pair vertices by index, which works because SheetAt builds the same grid for
      // each shape.
      for (size_t i = 0; i < dv.size(); ++i) {
        dv[i] = target->vertices[i] - flat->vertices[i];
        dn[i] = target->normals[i] - flat->normals[i];
      }
      flat->AddBlendShape(target == curled.get() ? "Half" : "Roll", std::move(dv), std::move(dn));
    }
    flat->RecalculateTangents();
    flat->name = "Dough Sheet";
    return flat;
  });
  return sheet.Get();
}

float CreamLift(CreamKind kind) {
  switch (kind) {
    case CreamKind::Poop: return -0.06f;
    case CreamKind::Fire: return 0.04f;
    default: return 0;
  }
}

float CreamStopAngle(int i) { return static_cast<float>(i) * 68; }

Vec3 CreamStop(int i, float lift) {
  float t = static_cast<float>(i) / (kCreamStops - 1);
  float a = CreamStopAngle(i);
  // Radius and height are both linear in t, as CreamRope needs. The radius falls from 0.62 R to
  // about 0.05 R, and the lift grows from nothing at stop 0 to its full value at the last stop.
  float radius = R * 0.62f * (1 - t * 0.92f);
  return {radius * std::cos(a * Mathf::Deg2Rad), H + 0.06f + t * (kCreamTop - H - 0.16f) + lift * t,
          radius * std::sin(a * Mathf::Deg2Rad)};
}

levels::PipedSwirl CreamRope(const ConeDesign& d, CreamKind kind) {
  const float lift = CreamLift(kind);
  const Vec3 first = CreamStop(0, lift), last = CreamStop(kCreamStops - 1, lift);
  levels::PipedSwirl s;
  // Through the stops: the rope's middle is where the nozzle lays each piece.
  s.baseRadius = glm::length(Vec2(first.x, first.z));
  s.topRadius = glm::length(Vec2(last.x, last.z));
  s.baseHeight = first.y;
  s.topHeight = last.y;
  s.turns = CreamStopAngle(kCreamStops - 1) / 360;
  s.startAngle = 0;
  s.tail = 1.0f / (kCreamStops - 1);  // the first piece, laid at stop 0
  // The first turn reaches the rim's edge, whatever the design's rim.
  const float rim = std::max(R, d.profile.front().x);
  // Puts the first turn's outer edge at 0.95 of the rim. For a straight cone that is 0.323 - 0.211
  // = 0.112. A rim narrower than R, like the fish's, counts as R.
  s.thickness = rim * 0.95f - s.baseRadius;
  s.topThickness = s.thickness * 0.62f;
  s.peakLength = 0.14f;
  // The last stop lies 0.1 below kCreamTop + lift, so this comes to 0.1 for each kind.
  s.peak = kCreamTop + lift - s.topHeight;
  switch (kind) {
    case CreamKind::Plain: break;
    case CreamKind::Poop:
      s.ridges = 0;
      s.tall = 1.0f;
      s.topThickness = s.thickness * 0.7f;
      s.peakLength = 0.1f;
      break;
    case CreamKind::Fire:
      s.ridges = 5;
      s.groove = 0.34f;
      s.twist = 1.4f;
      s.peakLength = 0.2f;
      break;
  }
  return s;
}

std::vector<std::shared_ptr<Mesh>> CreamPieces(const ConeDesign& d, CreamKind kind) {
  std::vector<float> cuts;
  // Ten stops give nine cuts, 0 to 8/9, and so ten pieces. Piece 0 is the tail from -1/9 to 0,
  // piece 3 runs from 2/9 to 3/9, and with no cut at 1 the last piece keeps the peak.
  for (int i = 0; i + 1 < kCreamStops; ++i) cuts.push_back(static_cast<float>(i) / (kCreamStops - 1));
  auto pieces = levels::PipedSwirlPieces(CreamRope(d, kind), cuts);
  for (auto& m : pieces) m->name = d.folder + " Cream Piece";
  return pieces;
}

std::shared_ptr<Mesh> Dollop(CreamKind kind) {
  static MadeAsset<std::array<std::shared_ptr<Mesh>, 3>> made([] {
    std::array<std::shared_ptr<Mesh>, 3> meshes;
    for (CreamKind k : {CreamKind::Plain, CreamKind::Poop, CreamKind::Fire}) {
      // Any design would do: the sizes that depend on its rim are overwritten below, and only the
      // kind's ridges, groove, twist, proportions and tail remain.
      levels::PipedSwirl s = CreamRope(Designs().front(), k);
      // A turn and a half round a small heart, about as wide as a stop's piece is long.
      s.baseRadius = 0.07f;
      s.topRadius = 0.01f;
      s.baseHeight = 0;
      s.topHeight = 0.06f;
      s.turns = 1.5f;
      s.thickness = 0.06f;
      s.topThickness = 0.04f;
      s.peak = 0.06f;
      s.ringsPerTurn = 32;
      s.ringPoints = 32;
      meshes[static_cast<size_t>(k)] = levels::PipedSwirlMesh(s, "Cream Dollop");
    }
    return meshes;
  });
  return made.Get()[static_cast<size_t>(kind)];
}

}  // namespace content::cone
