/*
 * Builds the shop room's decor out of simple meshes and drawn textures, and gives each type of
 * piece its place and its icon. BuildLook turns a look's name into two colours, then hands both to
 * the builder for the type, which adds parts below a new object. Floors, walls and posters share
 * one builder that also asks for a surface pattern. Part positions are relative to the piece,
 * whose own place comes from PiecePlace, so moving a piece leaves its builder alone. A look's name
 * counts twice, in the colour table and in the builder's branches: a new one needs both, or it
 * takes the last branch's shape.
 */
#include "content/shop/ShopFurnishings.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "content/upgrades/ModelParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Assets.h"
#include "engine/render/Shapes.h"
#include "engine/render/TexturePatterns.h"

using namespace engine;
using game::ShopItemType;

namespace content::shop {

namespace {

// The two colours a look is painted in: its main one and a trim.
struct Paint {
  // What the two colour depends on the type: for a plant main is the leaves and trim the pot, for
  // a light main is mostly the glow, for a freezer trim is the glass.
  Color main, trim;
};

// Stands in for a look missing from the table, and for the icon of a type with no looks at all.
const Paint kGrey{{0.6f, 0.6f, 0.62f, 1}, {0.45f, 0.45f, 0.48f, 1}};

// The looks of every piece type, in no particular order: data picks and orders them.
const std::map<std::string, Paint>& Paints(ShopItemType type) {
  // The inner maps sort their looks by name, so the order written here has no effect; PieceIcon,
  // which takes the first entry, sees the alphabetical one.
  static const std::map<ShopItemType, std::map<std::string, Paint>> paints{
      {ShopItemType::Chair,
       {{"wood", {{0.7f, 0.48f, 0.3f, 1}, {0.5f, 0.33f, 0.2f, 1}}},
        {"red", {{0.9f, 0.3f, 0.32f, 1}, {0.95f, 0.95f, 0.95f, 1}}},
        {"mint", {{0.55f, 0.9f, 0.78f, 1}, {0.95f, 0.95f, 0.95f, 1}}},
        {"velvet", {{0.55f, 0.3f, 0.7f, 1}, {0.95f, 0.8f, 0.35f, 1}}},
        {"gold", {{1, 0.8f, 0.3f, 1}, {0.9f, 0.35f, 0.45f, 1}}}}},
      {ShopItemType::Table,
       {{"wood", {{0.72f, 0.5f, 0.32f, 1}, {0.5f, 0.33f, 0.2f, 1}}},
        {"marble", {{0.96f, 0.96f, 0.94f, 1}, {0.55f, 0.55f, 0.58f, 1}}},
        {"pink", {{1, 0.7f, 0.8f, 1}, {0.95f, 0.95f, 0.95f, 1}}},
        {"glass", {{0.7f, 0.9f, 0.97f, 1}, {0.75f, 0.78f, 0.82f, 1}}}}},
      {ShopItemType::Light,
       {{"bulb", {{1, 0.95f, 0.7f, 1}, {0.3f, 0.3f, 0.3f, 1}}},
        {"lantern", {{1, 0.85f, 0.5f, 1}, {0.25f, 0.2f, 0.15f, 1}}},
        {"pendant", {{0.95f, 0.45f, 0.55f, 1}, {1, 0.95f, 0.75f, 1}}},
        {"chandelier", {{1, 0.82f, 0.35f, 1}, {1, 0.97f, 0.85f, 1}}}}},
      {ShopItemType::Plant,
       {{"sprout", {{0.45f, 0.8f, 0.35f, 1}, {0.8f, 0.5f, 0.35f, 1}}},
        {"fern", {{0.3f, 0.7f, 0.35f, 1}, {0.95f, 0.95f, 0.92f, 1}}},
        {"palm", {{0.35f, 0.75f, 0.3f, 1}, {0.55f, 0.4f, 0.25f, 1}}},
        {"cactus", {{0.4f, 0.72f, 0.45f, 1}, {0.95f, 0.55f, 0.6f, 1}}}}},
      {ShopItemType::Decoration,
       {{"vase", {{0.45f, 0.65f, 0.95f, 1}, {1, 0.5f, 0.6f, 1}}},
        {"cake", {{1, 0.85f, 0.9f, 1}, {0.95f, 0.35f, 0.45f, 1}}},
        {"teddy", {{0.7f, 0.5f, 0.32f, 1}, {0.95f, 0.85f, 0.75f, 1}}},
        {"trophy", {{1, 0.8f, 0.25f, 1}, {0.5f, 0.35f, 0.2f, 1}}}}},
      {ShopItemType::Floor,
       {{"planks", {{0.78f, 0.58f, 0.4f, 1}, {0.65f, 0.46f, 0.3f, 1}}},
        {"tiles", {{0.97f, 0.93f, 0.88f, 1}, {0.86f, 0.76f, 0.7f, 1}}},
        {"checker", {{0.97f, 0.97f, 0.97f, 1}, {0.25f, 0.25f, 0.3f, 1}}},
        {"terrazzo", {{0.93f, 0.9f, 0.86f, 1}, {0.9f, 0.5f, 0.55f, 1}}},
        {"marble", {{0.96f, 0.96f, 0.97f, 1}, {0.7f, 0.72f, 0.78f, 1}}}}},
      {ShopItemType::Wall,
       {{"plain", {{0.93f, 0.7f, 0.72f, 1}, {0.8f, 0.55f, 0.6f, 1}}},
        {"stripes", {{0.98f, 0.94f, 0.88f, 1}, {0.6f, 0.85f, 0.8f, 1}}},
        {"dots", {{0.85f, 0.92f, 1, 1}, {1, 1, 1, 1}}},
        {"bricks", {{0.85f, 0.5f, 0.4f, 1}, {0.95f, 0.9f, 0.85f, 1}}}}},
      {ShopItemType::WallPoster,
       {{"cone", {{1, 0.8f, 0.85f, 1}, {0.85f, 0.6f, 0.35f, 1}}},
        {"popsicle", {{0.8f, 0.93f, 1, 1}, {0.95f, 0.35f, 0.45f, 1}}},
        {"waffle", {{1, 0.95f, 0.8f, 1}, {0.85f, 0.6f, 0.3f, 1}}},
        {"sundae", {{0.9f, 0.85f, 1, 1}, {0.95f, 0.4f, 0.6f, 1}}}}},
      {ShopItemType::Cart,
       {{"white", {{0.97f, 0.97f, 0.95f, 1}, {0.45f, 0.7f, 0.95f, 1}}},
        {"pink", {{1, 0.65f, 0.75f, 1}, {0.97f, 0.97f, 0.95f, 1}}},
        {"mint", {{0.6f, 0.92f, 0.8f, 1}, {1, 0.55f, 0.65f, 1}}},
        {"rainbow", {{0.55f, 0.6f, 0.95f, 1}, {1, 0.85f, 0.3f, 1}}},
        {"gold", {{1, 0.82f, 0.3f, 1}, {0.85f, 0.3f, 0.4f, 1}}}}},
      {ShopItemType::Freezer,
       {{"steel", {{0.78f, 0.8f, 0.84f, 1}, {0.6f, 0.85f, 0.95f, 1}}},
        {"blue", {{0.4f, 0.6f, 0.95f, 1}, {0.8f, 0.93f, 1, 1}}},
        {"candy", {{1, 0.6f, 0.75f, 1}, {0.97f, 0.97f, 0.95f, 1}}},
        {"retro", {{0.6f, 0.9f, 0.8f, 1}, {0.85f, 0.86f, 0.88f, 1}}}}},
  };
  // Static because the function returns a reference, which must outlive the call.
  static const std::map<std::string, Paint> none;
  auto it = paints.find(type);
  return it != paints.end() ? it->second : none;
}

// An unknown look is not fatal: the piece is still built, in grey, and the error is logged once
// for each type and look, since insert reports true only the first time an id goes in.
Paint PaintOf(ShopItemType type, const std::string& look) {
  const auto& table = Paints(type);
  auto it = table.find(look);
  if (it != table.end()) return it->second;
  static std::set<std::string> reported;
  std::string id = std::string(game::ShopItemTypeName(type)) + "/" + look;
  if (reported.insert(id).second) Log::Error("no shop look '" + id + "'; it shows plain grey");
  return kGrey;
}

std::shared_ptr<Texture2D> Pattern(int size, const std::function<Color(float u, float v)>& fn) {
  return Texture2D::Create(size, size, [&](int x, int y) {
    return fn((static_cast<float>(x) + 0.5f) / size, (static_cast<float>(y) + 0.5f) / size);
  });
}

// Rounding down, not toward zero, keeps negative input in step with the pattern: -0.25 gives 0.75.
// The terrazzo sine and the icons' centred coordinates rely on this.
float Frac(float v) { return v - std::floor(v); }

// h, s, v in 0..1.
Color Hsv(float h, float s, float v) {
  // Each channel runs the same curve from a different start n. With h = 0, red gets k = 5, where
  // min(5, -1) clamps to 0 and leaves v; green gets k = 3 and blue k = 1, both clamping to 1 and
  // giving v * (1 - s). The result is red. Frac makes the hue wrap.
  auto channel = [&](float n) {
    float k = Frac(n + h) * 6;
    return v - v * s * std::clamp(std::min(k, 4 - k), 0.0f, 1.0f);
  };
  return {channel(5.0f / 6), channel(3.0f / 6), channel(1.0f / 6), 1};
}

// The surface pattern of floors, walls and posters.
std::shared_ptr<Texture2D> Surface(ShopItemType type, const std::string& look, const Paint& p) {
  if (type == ShopItemType::Floor) {
    if (look == "planks")
      return Pattern(128, [p](float u, float v) {
        // Four boards across u, with a seam over the first 4% of each. The board's index times
        // 0.37 shifts its end joints, so neighbours don't line up: board 0 has one at v = 0, board
        // 1 at about 0.16.
        return Frac(u * 4) < 0.04f ? p.trim : Frac(v * 4 + (std::floor(u * 4) * 0.37f)) < 0.02f ? p.trim : p.main;
      });
    if (look == "tiles") return TexturePatterns::Checker(128, 8, p.main, p.trim);
    if (look == "checker") return TexturePatterns::Checker(128, 4, p.main, p.trim);
    // The fraction of a hugely scaled sine jumps about from pixel to pixel like noise, yet is the
    // same on each build. Taking values below 0.07 turns roughly 7 pixels in 100 into specks of
    // trim.
    if (look == "terrazzo")
      return Pattern(
          128, [p](float u, float v) { return Frac(std::sin(u * 97 + v * 31) * 43758.5f) < 0.07f ? p.trim : p.main; });
    // Marble, and the fallback for other floor names. A vein runs wherever the outer sine is near
    // zero; the inner one shifts its phase by up to 1.5, which bends the vein sideways by up to
    // about 0.17 of the texture.
    return Pattern(128, [p](float u, float v) {
      return std::fabs(std::sin(u * 9 + std::sin(v * 7) * 1.5f)) < 0.06f ? p.trim : p.main;
    });
  }
  if (type == ShopItemType::Wall) {
    if (look == "stripes") return Pattern(128, [p](float u, float) { return Frac(u * 10) < 0.5f ? p.main : p.trim; });
    if (look == "dots")
      return Pattern(128, [p](float u, float v) {
        // Eight by eight cells, each with coordinates centred on its middle; 0.04 is the squared
        // radius, so a dot reaches 0.2 of a cell.
        float du = Frac(u * 8) - 0.5f, dv = Frac(v * 8) - 0.5f;
        return du * du + dv * dv < 0.04f ? p.trim : p.main;
      });
    if (look == "bricks")
      return Pattern(128, [p](float u, float v) {
        // Eight courses, the first tenth of each being mortar. Half a brick of shift per row
        // staggers the upright joints: row 0 has them at u = 0 and 0.25, row 1 at 0.125 and 0.375.
        float row = std::floor(v * 8);
        return Frac(v * 8) < 0.1f || Frac(u * 4 + row * 0.5f) < 0.05f ? p.trim : p.main;
      });
    // No pattern for "plain" or an unlisted wall look; Surfaceful takes the null as a sign to use
    // the main colour alone.
    return nullptr;
  }
  // Posters: a simple dessert drawn on the main colour.
  return Pattern(128, [look, p](float u, float v) {
    // Coordinates centred on the poster, from -0.5 to 0.5. In each branch the first shape that
    // matches wins, and pixels outside the shapes fall through to the border test at the end.
    float x = u - 0.5f, y = v - 0.5f;
    // A disc of radius 0.2, used by the cone and by the sundae in the last branch.
    bool scoop = x * x + (y - 0.12f) * (y - 0.12f) < 0.04f;
    if (look == "cone") {
      if (scoop) return Color(1, 0.55f, 0.7f, 1);
      // The cone's half width grows from 0 at y = -0.38 to about 0.17 at y = 0. The scoop reaches
      // down to y = -0.08 and is tested first, so it overlaps the cone's mouth.
      if (y < 0.0f && y > -0.38f && std::fabs(x) < (y + 0.38f) * 0.45f) return p.trim;
    } else if (look == "popsicle") {
      if (std::fabs(x) < 0.14f && y > -0.15f && y < 0.3f) return p.trim;
      if (std::fabs(x) < 0.03f && y <= -0.15f && y > -0.35f) return Color(0.85f, 0.65f, 0.4f, 1);
    } else if (look == "waffle") {
      if (std::fabs(x) < 0.3f && std::fabs(y) < 0.3f)
        return Frac(u * 8) < 0.2f || Frac(v * 8) < 0.2f ? Color(0.7f, 0.45f, 0.2f, 1) : p.trim;
    } else {
      // Three overlapping scoops: the shared one on top and two of radius about 0.17 beside each
      // other below it. They are tested before the dish, so they cover its upper part.
      if (scoop || (x + 0.12f) * (x + 0.12f) + y * y < 0.03f || (x - 0.12f) * (x - 0.12f) + y * y < 0.03f)
        return p.trim;
      if (y < -0.05f && y > -0.3f && std::fabs(x) < 0.25f - (y + 0.3f) * 0.2f) return Color(0.85f, 0.92f, 1, 1);
    }
    // Whatever the dessert left over is background, with a frame line in the outer twentieth on
    // each side.
    return std::fabs(x) > 0.45f || std::fabs(y) > 0.45f ? Color(0.95f, 0.85f, 0.4f, 1) : p.main;
  });
}

// Shared meshes.
std::shared_ptr<Mesh> Cube() {
  static MadeAsset m([] { return Shapes::Box(); });
  return m.Get();
}
// With radius 0.5 the ball is one unit across, so the scale given to MeshPart is its size along
// each axis; uneven scales make the leaves and fronds.
std::shared_ptr<Mesh> Ball() {
  static MadeAsset m([] { return Shapes::Sphere(0.5f, 16, 12); });
  return m.Get();
}
// One unit across and one high, so a part's scale reads as width, height, depth: the round table
// top's {1.3, 0.06, 1.3} is a disc 1.3 across and 0.06 thick.
std::shared_ptr<Mesh> Tube() {
  static MadeAsset m([] { return Shapes::Cylinder(0.5f, 1, 20); });
  return m.Get();
}
std::shared_ptr<Mesh> Spike() {
  static MadeAsset m([] { return Shapes::Cone(0.5f, 1, 20); });
  return m.Get();
}

void Chair(Transform* t, const std::string& look, const Paint& p) {
  auto main = LitMaterial(p.main), trim = LitMaterial(p.trim);
  // The seat is centred on y = 0.55, so the thicker velvet cushion grows both ways, from 0.47 to
  // 0.63. The legs end at 0.54, inside either seat, and no gap shows.
  const float seat = look == "velvet" ? 0.16f : 0.08f;
  MeshPart("Seat", t, Cube(), main, {0, 0.55f, 0}, {}, {0.55f, seat, 0.55f});
  for (float x : {-0.22f, 0.22f})
    for (float z : {-0.22f, 0.22f}) MeshPart("Leg", t, Cube(), trim, {x, 0.27f, z}, {}, {0.06f, 0.54f, 0.06f});
  // The round back is a tube tipped 90 degrees about x: its height of 0.08 becomes the thickness,
  // and its z scale of 0.6 the height of the back.
  if (look == "gold" || look == "velvet")
    MeshPart("Back", t, Tube(), main, {0, 1.0f, 0.25f}, {90, 0, 0}, {0.55f, 0.08f, 0.6f});
  else
    MeshPart("Back", t, Cube(), main, {0, 0.9f, 0.25f}, {}, {0.55f, 0.6f, 0.07f});
}

void Table(Transform* t, const std::string& look, const Paint& p) {
  auto main = LitMaterial(p.main), trim = LitMaterial(p.trim);
  if (look == "wood")
    MeshPart("Top", t, Cube(), main, {0, 0.9f, 0}, {}, {1.3f, 0.08f, 1.0f});
  else
    MeshPart("Top", t, Tube(), main, {0, 0.9f, 0}, {}, {1.3f, 0.06f, 1.3f});
  // Runs from the floor to y = 0.9, the middle of the top, so it meets the top whichever shape
  // that has.
  MeshPart("Stand", t, Tube(), trim, {0, 0.45f, 0}, {}, {0.12f, 0.9f, 0.12f});
  MeshPart("Foot", t, Tube(), trim, {0, 0.03f, 0}, {}, {0.6f, 0.05f, 0.6f});
}

// The origin is the lower end of the cord, which rises 1.2 from there; the lamps are placed around
// or just below it.
void Light(Transform* t, const std::string& look, const Paint& p) {
  auto glow = LitMaterial(p.main), trim = LitMaterial(p.trim);
  MeshPart("Cord", t, Cube(), LitMaterial({0.2f, 0.2f, 0.2f, 1}), {0, 0.6f, 0}, {}, {0.02f, 1.2f, 0.02f});
  if (look == "bulb") {
    MeshPart("Bulb", t, Ball(), glow, {0, -0.1f, 0}, {}, Vec3(0.25f));
  } else if (look == "lantern") {
    MeshPart("Frame", t, Cube(), trim, {0, -0.05f, 0}, {}, {0.35f, 0.45f, 0.35f});
    // The ball's radius of 0.19 is a little more than half the frame's width, 0.175, so it bulges
    // through the four sides. A smaller ball would vanish inside the solid box.
    MeshPart("Glow", t, Ball(), glow, {0, -0.05f, 0}, {}, Vec3(0.38f));
  } else if (look == "pendant") {
    MeshPart("Shade", t, Spike(), glow, {0, -0.05f, 0}, {}, {0.7f, 0.4f, 0.7f});
    MeshPart("Bulb", t, Ball(), trim, {0, -0.25f, 0}, {}, Vec3(0.15f));
  } else {
    // The chandelier, and the shape for any other name. The candles stand on a circle of radius
    // 0.4, the ring's own, so the two must change together.
    static MadeAsset ring([] { return Shapes::Torus(0.4f, 0.04f, 24, 8); });
    MeshPart("Ring", t, ring.Get(), glow, {0, -0.1f, 0});
    for (int i = 0; i < 6; ++i) {
      // A sixth of a full turn in radians, spacing the six candles evenly.
      float a = i * 1.0472f;
      MeshPart("Candle", t, Ball(), trim, {0.4f * std::cos(a), 0.0f, 0.4f * std::sin(a)}, {}, Vec3(0.12f));
    }
  }
}

void Plant(Transform* t, const std::string& look, const Paint& p) {
  auto leaf = LitMaterial(p.main), pot = LitMaterial(p.trim);
  MeshPart("Pot", t, Tube(), pot, {0, 0.25f, 0}, {}, {0.5f, 0.5f, 0.5f});
  if (look == "sprout") {
    MeshPart("Leaves", t, Ball(), leaf, {0, 0.65f, 0}, {}, {0.5f, 0.4f, 0.5f});
  } else if (look == "fern") {
    // Six long ellipsoids share one centre, each leaning 35 degrees and turned 60 further than the
    // last, which spreads them into a tuft.
    for (int i = 0; i < 6; ++i)
      MeshPart("Frond", t, Ball(), leaf, {0, 0.75f, 0}, {35, i * 60.0f, 0}, {0.16f, 0.9f, 0.16f});
  } else if (look == "palm") {
    // The trunk starts at y = 0.4, below the pot's rim at 0.5, and ends at 1.6, just under the
    // centre where the five leaves cross. A change of its height has to move the leaves too.
    MeshPart("Trunk", t, Tube(), pot, {0, 1.0f, 0}, {}, {0.1f, 1.2f, 0.1f});
    for (int i = 0; i < 5; ++i)
      MeshPart("Leaf", t, Ball(), leaf, {0, 1.65f, 0}, {70, i * 72.0f, 0}, {0.2f, 1.0f, 0.08f});
  } else {
    // Also the shape for unlisted looks. The body spans y = 0.4 to 1.3, so it is rooted in the pot
    // and the flower at 1.32 sits on its tip.
    MeshPart("Cactus", t, Ball(), leaf, {0, 0.85f, 0}, {}, {0.3f, 0.9f, 0.3f});
    MeshPart("Arm", t, Ball(), leaf, {0.22f, 0.95f, 0}, {0, 0, -30}, {0.14f, 0.4f, 0.14f});
    MeshPart("Flower", t, Ball(), LitMaterial({1, 0.45f, 0.55f, 1}), {0, 1.32f, 0}, {}, Vec3(0.12f));
  }
}

// Built up from y = 0 as the surface it stands on; PiecePlace lifts that level to the table top.
void Decoration(Transform* t, const std::string& look, const Paint& p) {
  auto main = LitMaterial(p.main), trim = LitMaterial(p.trim);
  if (look == "vase") {
    MeshPart("Vase", t, Ball(), main, {0, 0.15f, 0}, {}, {0.25f, 0.3f, 0.25f});
    for (int i = 0; i < 3; ++i) MeshPart("Bloom", t, Ball(), trim, {(i - 1) * 0.08f, 0.38f, 0}, {}, Vec3(0.1f));
  } else if (look == "cake") {
    MeshPart("Base", t, Tube(), main, {0, 0.08f, 0}, {}, {0.4f, 0.16f, 0.4f});
    MeshPart("Top", t, Tube(), main, {0, 0.22f, 0}, {}, {0.28f, 0.12f, 0.28f});
    MeshPart("Cherry", t, Ball(), trim, {0, 0.32f, 0}, {}, Vec3(0.08f));
  } else if (look == "teddy") {
    // The body reaches y = 0.26 and the head begins at 0.24, a small overlap that joins the two
    // balls.
    MeshPart("Body", t, Ball(), main, {0, 0.13f, 0}, {}, Vec3(0.26f));
    MeshPart("Head", t, Ball(), main, {0, 0.34f, 0}, {}, Vec3(0.2f));
    for (float x : {-0.08f, 0.08f}) MeshPart("Ear", t, Ball(), trim, {x, 0.44f, 0}, {}, Vec3(0.07f));
  } else {
    MeshPart("Base", t, Cube(), trim, {0, 0.04f, 0}, {}, {0.2f, 0.08f, 0.2f});
    // The cone is turned half over to stand on its point. It spans y = 0.08 to 0.36, so the point
    // meets the top of the base.
    MeshPart("Cup", t, Spike(), main, {0, 0.22f, 0}, {180, 0, 0}, {0.28f, 0.28f, 0.28f});
    MeshPart("Star", t, Ball(), main, {0, 0.42f, 0}, {}, Vec3(0.1f));
  }
}

void Cart(Transform* t, const std::string& look, const Paint& p) {
  auto main = LitMaterial(p.main), trim = LitMaterial(p.trim);
  MeshPart("Body", t, Cube(), main, {0, 0.75f, 0}, {}, {1.6f, 0.8f, 0.8f});
  MeshPart("Lid", t, Cube(), trim, {0, 1.18f, 0}, {}, {1.65f, 0.08f, 0.85f});
  // Tipped 90 degrees about x, the tubes have their axles along z. Their centres are one radius,
  // 0.22, above the floor, and they sit on the side toward the camera, just past the body's face
  // at z = -0.4.
  for (float x : {-0.55f, 0.55f})
    MeshPart("Wheel", t, Tube(), LitMaterial({0.25f, 0.25f, 0.28f, 1}), {x, 0.22f, -0.42f}, {90, 0, 0},
             {0.44f, 0.06f, 0.44f});
  MeshPart("Pole", t, Tube(), trim, {0.6f, 1.75f, 0}, {}, {0.05f, 1.1f, 0.05f});
  // The umbrella: striped in two colours for the rainbow cart.
  const int panels = 8;
  for (int i = 0; i < panels; ++i) {
    // The rainbow look steps the hue by an eighth, so i = 2 has hue 0.25; in the other looks odd
    // cones take main and even ones trim.
    auto m = look == "rainbow" ? LitMaterial(Hsv(static_cast<float>(i) / panels, 0.55f, 1)) : (i % 2 ? main : trim);
    MeshPart("Umbrella", t, Spike(), m, {0.6f, 2.35f, 0}, {0, i * 45.0f, 0}, {1.5f, 0.35f, 1.5f});
  }
}

// The look's name is ignored: freezers differ in their colours alone, so a new one needs just an
// entry in the table.
void Freezer(Transform* t, const std::string&, const Paint& p) {
  auto main = LitMaterial(p.main), glass = LitMaterial(p.trim);
  MeshPart("Body", t, Cube(), main, {0, 0.5f, 0}, {}, {1.2f, 1.0f, 0.8f});
  MeshPart("Glass", t, Cube(), glass, {0, 1.02f, 0}, {}, {1.1f, 0.05f, 0.7f});
  // The tubs sit 0.35 apart around the middle, with hues 0.9, 0.6 and 0.3, the same in every look.
  for (int i = 0; i < 3; ++i)
    MeshPart("Tub", t, Tube(), LitMaterial(Hsv(0.9f - i * 0.3f, 0.35f, 1)), {(i - 1) * 0.35f, 0.98f, 0}, {},
             {0.28f, 0.06f, 0.28f});
}

// Floors lie flat; walls stand at the back and on the left; posters hang on the back wall.
void Surfaceful(ShopItemType type, Transform* t, const std::string& look, const Paint& p) {
  auto texture = Surface(type, look, p);
  // A texture already holds both colours, so its material is white to leave them untinted; without
  // one the main colour fills the surface.
  auto material = LitMaterial(texture ? Colors::White : p.main, texture);
  if (type == ShopItemType::Floor) {
    material->SetTextureScale("_MainTex", {2, 2});
    MeshPart("Floor", t, Shapes::PlaneGrid(9, 11, 2, 2), material, {0, 0, 0});
  } else if (type == ShopItemType::Wall) {
    MeshPart("Back Wall", t, Cube(), material, {0, 3, 0}, {}, {9, 6, 0.2f});
    // Relative to the piece at z = 5.5, this wall is centred 5 nearer the camera and is 10 long,
    // so it runs from the back wall's middle plane to z = -4.5. Its x is the back wall's left end.
    MeshPart("Left Wall", t, Cube(), material, {-4.5f, 3, -5}, {}, {0.2f, 6, 10});
    // Its rear edge at z = -0.09 lies just inside the wall, whose face is at -0.1, so no gap opens
    // behind it.
    MeshPart("Skirting", t, Cube(), LitMaterial(p.trim), {0, 0.12f, -0.12f}, {}, {9, 0.24f, 0.06f});
  } else {
    // The frame's front and the poster's back meet at z = -0.005, leaving a border 0.1 wide. The
    // frame's back, at 0.045, stays just clear of the wall's face from the place PiecePlace gives.
    MeshPart("Frame", t, Cube(), LitMaterial({0.45f, 0.3f, 0.2f, 1}), {0, 0, 0.02f}, {}, {1.5f, 1.9f, 0.05f});
    MeshPart("Poster", t, Cube(), material, {0, 0, -0.02f}, {}, {1.3f, 1.7f, 0.03f});
  }
}

}  // namespace

// The places depend on one another and on the sizes in the builders. The light and the decoration
// share the table's x and z, so moving the table means moving all three.
Vec3 PiecePlace(ShopItemType type) {
  switch (type) {
    case ShopItemType::Chair: return {0.2f, 0, 1.6f};
    case ShopItemType::Table: return {1.4f, 0, 1.6f};
    case ShopItemType::Freezer: return {2.7f, 0, 4.6f};
    case ShopItemType::Light: return {1.4f, 3.9f, 1.6f};
    case ShopItemType::Plant: return {-3.5f, 0, 4.6f};
    case ShopItemType::Floor: return {0, 0, 1};
    case ShopItemType::Wall: return {0, 0, 5.5f};
    // Just above the table tops, which end at y = 0.94 for wood and 0.93 for the round ones; a
    // table of another height needs a new value here.
    case ShopItemType::Decoration: return {1.4f, 0.95f, 1.6f};
    // The wall is centred on z = 5.5 and 0.2 thick, so its face is at 5.4; this leaves the
    // poster's frame 0.005 in front of it.
    case ShopItemType::WallPoster: return {-2.0f, 3.2f, 5.35f};
    case ShopItemType::Cart: return {-1.3f, 0, 3.6f};
  }
  // Reached only by a value that matches no case. Leaving out a default label lets compilers warn
  // when a new type has no place.
  return {0, 0, 0};
}

// All parts go under one object named after the look, so a look can be handled as a whole. An
// unknown look still yields an object, in grey and in the last branch's shape.
GameObject* BuildLook(ShopItemType type, const std::string& look, Transform* parent) {
  GameObject* go = GameObject::Create(look, parent);
  Transform* t = go->transform();
  Paint p = PaintOf(type, look);
  switch (type) {
    case ShopItemType::Chair: Chair(t, look, p); break;
    case ShopItemType::Table: Table(t, look, p); break;
    case ShopItemType::Light: Light(t, look, p); break;
    case ShopItemType::Plant: Plant(t, look, p); break;
    case ShopItemType::Decoration: Decoration(t, look, p); break;
    case ShopItemType::Cart: Cart(t, look, p); break;
    case ShopItemType::Freezer: Freezer(t, look, p); break;
    case ShopItemType::Floor:
    case ShopItemType::Wall:
    case ShopItemType::WallPoster: Surfaceful(type, t, look, p); break;
  }
  return go;
}

std::shared_ptr<Sprite> PieceIcon(ShopItemType type) {
  const std::string path = std::string("Shop/Icons/") + game::ShopItemTypeName(type);
  // Keeps a second request for the same type from registering the path again. The maker captures
  // its values by copy, so it doesn't depend on this call's locals.
  if (!Assets<Sprite>::Has(path)) {
    Assets<Sprite>::Register(path, [type, path] {
      // The piece's first look's colours on a round badge, in a shape of its own.
      const auto& table = Paints(type);
      // The first look by name, not by the data's order: a chair's icon takes "gold". Adding a
      // look that sorts earlier changes the icon's colours.
      Paint p = table.empty() ? kGrey : table.begin()->second;
      // Takes x and y from -1 to 1 with the badge's centre at 0. Tests run in order and the first
      // match decides, so where shapes overlap the earlier one is in front.
      auto shape = [type](float x, float y) -> int {  // 0 none, 1 main, 2 trim
        switch (type) {
          case ShopItemType::Chair:
            if (std::fabs(x) < 0.4f && std::fabs(y + 0.05f) < 0.07f) return 1;
            if (x > 0.28f && x < 0.4f && y > -0.05f && y < 0.55f) return 1;
            if ((std::fabs(x + 0.33f) < 0.05f || std::fabs(x - 0.33f) < 0.05f) && y < -0.05f && y > -0.55f) return 2;
            return 0;
          case ShopItemType::Table:
            if (std::fabs(x) < 0.55f && std::fabs(y - 0.2f) < 0.07f) return 1;
            if (std::fabs(x) < 0.06f && y < 0.2f && y > -0.5f) return 2;
            return std::fabs(x) < 0.3f && std::fabs(y + 0.52f) < 0.04f ? 2 : 0;
          case ShopItemType::Light:
            if (std::fabs(x) < 0.02f && y > 0.2f) return 2;
            return x * x + (y + 0.05f) * (y + 0.05f) < 0.09f ? 1 : 0;
          case ShopItemType::Plant:
            if (std::fabs(x) < 0.25f - (y + 0.6f) * 0.1f && y < -0.1f && y > -0.6f) return 2;
            return x * x + (y - 0.2f) * (y - 0.2f) < 0.12f ? 1 : 0;
          case ShopItemType::Decoration:
            return x * x + (y + 0.1f) * (y + 0.1f) < 0.16f ? 1 : (x * x + (y - 0.4f) * (y - 0.4f) < 0.02f ? 2 : 0);
          case ShopItemType::Floor:
            // Diagonal stripes in a square: x + y repeats every 0.4, half main and half trim.
            return std::fabs(y) < 0.6f && std::fabs(x) < 0.6f ? (Frac((x + y) * 2.5f) < 0.5f ? 1 : 2) : 0;
          case ShopItemType::Wall:
            return std::fabs(y) < 0.55f && std::fabs(x) < 0.6f ? (Frac(x * 4) < 0.5f ? 1 : 2) : 0;
          case ShopItemType::WallPoster:
            if (std::fabs(x) < 0.4f && std::fabs(y) < 0.55f)
              return std::fabs(x) < 0.32f && std::fabs(y) < 0.47f ? 1 : 2;
            return 0;
          case ShopItemType::Cart:
            if (std::fabs(x) < 0.5f && y > -0.35f && y < 0.05f) return 1;
            // The umbrella, a triangle with a half width of 0.6 at y = 0.2 that closes to a point
            // at y = 0.6.
            if (y > 0.2f && y < 0.6f && std::fabs(x) < (0.6f - y) * 1.5f) return 2;
            return (x + 0.3f) * (x + 0.3f) + (y + 0.45f) * (y + 0.45f) < 0.01f ||
                           (x - 0.3f) * (x - 0.3f) + (y + 0.45f) * (y + 0.45f) < 0.01f
                       ? 2
                       : 0;
          case ShopItemType::Freezer:
            if (std::fabs(x) < 0.5f && y > -0.5f && y < 0.2f) return 1;
            return std::fabs(x) < 0.45f && y >= 0.2f && y < 0.3f ? 2 : 0;
        }
        return 0;
      };
      constexpr int kSize = 128;
      auto texture = Texture2D::Create(kSize, kSize, [&](int px, int py) {
        // Maps pixel centres to that range: pixel 0 gives about -0.992 and pixel 127 about 0.992.
        float x = (px + 0.5f) / kSize * 2 - 1, y = (py + 0.5f) / kSize * 2 - 1;
        int s = shape(x, y);
        if (s == 1) return p.main;
        if (s == 2) return p.trim;
        // The badge is a disc of radius about 0.95, seen where the shape leaves 0. Outside it the
        // pixels are transparent but still white, so smoothing at the rim doesn't mix in a dark
        // colour.
        return x * x + y * y < 0.9f ? Color(1, 0.97f, 0.92f, 1) : Color(1, 1, 1, 0);
      });
      auto sprite = Sprite::FromTexture(texture);
      sprite->name = path;
      return sprite;
    });
  }
  return Assets<Sprite>::Load(path);
}

}  // namespace content::shop
