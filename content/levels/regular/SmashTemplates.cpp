// The smash pieces of six regular ingredients ("Regular/Smash/<Type>"), the bits the soft ones
// throw out ("Regular/Bits/<Type>") and the heaps they turn into ("Regular/Heaps/<Type>"), and
// the hidden crumbs a spatula knocks loose. Soft pieces (jelly, watermelon, banana) morph flat
// under the spatulas; hard ones (cookie, chip, chocolate bar) break into their shards over five
// hits. Every piece draws with a "Mix" material last, so the poured liquid can soak into it.
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/regular/RegularMeshes.h"
#include "content/levels/regular/RegularParts.h"
#include "content/tools/SmashPieces.h"
#include "content/tools/ToolMeshes.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Core.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/ChocolateSmash.h"
#include "game/levels/regular/IngredientLiquidMix.h"
#include "game/levels/regular/IngredientPiece.h"
#include "game/levels/regular/SmashedJellyPiece.h"
#include "game/levels/regular/WatermelonSmashedPiece.h"
#include "game/tools/MeshMorphing.h"

namespace content::regular {

using namespace engine;
using game::IngredientType;
using tools::Lit;
using tools::Part;

namespace {

// Builds GameObject templates in code and registers them as prefabs under names made from
// TypeName. At static initialisation the lambda at the end registers the bits and heaps first,
// then the smash pieces, whose soft builders look those up by name through BitPrefab and
// HeapPrefab. Soft builders go through SoftPiece and hard ones through HardPiece; both finish in
// AddMix, which hands the renderers to the liquid effect. Colours come from LookOf, so a piece,
// its bits and its heap agree. Meshes and fleck textures sit in function statics shared between
// builds, while materials are made through Lit or MixMaterial.
constexpr int kSmashedBitLayer = tools::kSmashedBitLayer;

// The table is a function static, so it is filled on first use and does not depend on the order in
// which static objects are initialised. Each row gives the main, second and crumb colours in that
// order; a type without a row gets the plain look from LookOf.
const std::map<IngredientType, IngredientLook>& Looks() {
  static const std::map<IngredientType, IngredientLook> looks = {
      {IngredientType::Jelly, {{0.95f, 0.3f, 0.5f, 1}, {1, 0.6f, 0.75f, 1}, {0.9f, 0.25f, 0.45f, 1}}},
      {IngredientType::Watermelon, {{0.95f, 0.27f, 0.33f, 1}, {0.25f, 0.6f, 0.25f, 1}, {0.9f, 0.3f, 0.35f, 1}}},
      {IngredientType::Banana, {{0.98f, 0.92f, 0.7f, 1}, {0.8f, 0.7f, 0.45f, 1}, {0.95f, 0.88f, 0.62f, 1}}},
      {IngredientType::Cookie, {{0.83f, 0.6f, 0.36f, 1}, {0.3f, 0.17f, 0.1f, 1}, {0.75f, 0.52f, 0.3f, 1}}},
      {IngredientType::Doritos, {{1, 0.6f, 0.15f, 1}, {0.85f, 0.35f, 0.08f, 1}, {0.95f, 0.55f, 0.15f, 1}}},
      {IngredientType::Chocolate, {{0.42f, 0.24f, 0.14f, 1}, {0.3f, 0.16f, 0.09f, 1}, {0.38f, 0.21f, 0.12f, 1}}},
      {IngredientType::MNM, {{0.45f, 0.27f, 0.16f, 1}, {0.35f, 0.7f, 1, 1}, {0.4f, 0.24f, 0.14f, 1}}},
      {IngredientType::HotDog, {{0.71f, 0.27f, 0.16f, 1}, {1, 0.82f, 0.25f, 1}, {0.65f, 0.25f, 0.15f, 1}}},
      {IngredientType::Cake, {{0.95f, 0.84f, 0.63f, 1}, {1, 0.56f, 0.72f, 1}, {0.92f, 0.8f, 0.6f, 1}}},
      {IngredientType::Poop, {{0.48f, 0.29f, 0.14f, 1}, {0.37f, 0.21f, 0.1f, 1}, {0.42f, 0.26f, 0.12f, 1}}},
      {IngredientType::Donut, {{0.89f, 0.64f, 0.35f, 1}, {1, 0.56f, 0.77f, 1}, {0.85f, 0.6f, 0.33f, 1}}},
      {IngredientType::Pizza, {{0.96f, 0.77f, 0.27f, 1}, {0.85f, 0.6f, 0.31f, 1}, {0.9f, 0.7f, 0.3f, 1}}},
      {IngredientType::HotPepper, {{0.85f, 0.15f, 0.11f, 1}, {0.25f, 0.54f, 0.16f, 1}, {0.8f, 0.15f, 0.1f, 1}}},
      {IngredientType::Scoop, {{1, 0.95f, 0.84f, 1}, {0.95f, 0.88f, 0.75f, 1}, {0.97f, 0.92f, 0.8f, 1}}},
  };
  return looks;
}

// Scales red, green and blue and keeps alpha, so a shade stays as opaque as its source. Nothing is
// clamped: a k above 1 can push a channel past 1.
Color Darker(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

// One mix component drives every renderer passed in, so the caller decides what soaks as a unit: a
// wedge passes only its own renderer, a banana passes both halves. Call it once the renderers
// exist, because the list is filled here and not added to later in this code.
void AddMix(GameObject* go, const std::vector<Renderer*>& renderers) {
  auto* mix = go->AddComponent<game::IngredientLiquidMix>();
  for (Renderer* r : renderers) mix->meshRenderers.emplace_back(r);
  mix->dissolveHeight = 1;
  mix->maxDissolveInterpolation = 0.65f;
  mix->dissolveSpeed = 0.6f;
}

namespace {

// ---- Bits, heaps and crumbs

GameObject* BuildBit(IngredientType type) {
  // One static mesh serves the bits of every type, so its maker must not depend on the type
  // argument; only the material below does.
  static MadeAsset mesh([] { return Shapes::Box(Vec3(0.09f)); });
  GameObject* go = GameObject::Create("Bit");
  go->layer = kSmashedBitLayer;
  go->AddComponent<MeshFilter>(mesh.Get());
  go->AddComponent<MeshRenderer>(Lit(LookOf(type).crumb));
  go->AddComponent<BoxCollider>()->SetSize(Vec3(0.09f));
  go->AddComponent<Rigidbody>()->SetMass(0.2f);
  go->AddComponent<game::SmashedJellyPiece>();
  // Watermelon bits carry this component on top of SmashedJellyPiece; the other types have the
  // latter alone.
  if (type == IngredientType::Watermelon) go->AddComponent<game::WatermelonSmashedPiece>();
  return go;
}

GameObject* BuildHeap(IngredientType type) {
  // Cached per type, unlike the bit's single mesh, because the type's number is the heap's seed.
  // Repeated builds of one type reuse its mesh.
  static AssetCache<IngredientType, std::shared_ptr<Mesh>> meshes;
  const auto& mesh = meshes.Get(type, [type] { return TwoToneHeap(0.42f, 0.17f, static_cast<int>(type)); });
  GameObject* go = GameObject::Create("SmashedHeap");
  go->AddComponent<MeshFilter>(mesh);
  const IngredientLook& look = LookOf(type);
  // The order must match the submeshes of TwoToneHeap: the top takes the main colour, the rim the
  // darker one. For jelly the rim's red is 0.95 * 0.85 = 0.8075.
  go->AddComponent<MeshRenderer>()->SetSharedMaterials({Lit(look.main), Lit(Darker(look.main, 0.85f))});
  return go;
}

// The path here and in HeapPrefab must match the strings used at registration below. Both go
// through TypeName, so a renamed type moves in step, but a changed folder has to be edited in both
// places.
const Prefab* BitPrefab(IngredientType type) { return Prefabs::Find("Regular/Bits/" + TypeName(type)); }
const Prefab* HeapPrefab(IngredientType type) { return Prefabs::Find("Regular/Heaps/" + TypeName(type)); }

}  // namespace

// ---- Soft pieces: a body held still that the spatulas flatten through two shapes into a heap.

game::MeshMorphing* SoftPiece(const char* name, Transform* parent, const std::shared_ptr<Mesh>& base,
                              std::vector<std::shared_ptr<Material>> materials, IngredientType type) {
  // The parent may be null, as for jelly, where the piece is itself the template's root. Otherwise
  // the caller places the piece afterwards through the returned morph's transform.
  GameObject* go = GameObject::Create(name, parent);
  go->layer = kIngredientLayer;
  go->AddComponent<MeshFilter>(base);
  // One material is needed per submesh of the base mesh, in the same order: jelly and banana pass
  // one, the watermelon wedge two.
  go->AddComponent<MeshRenderer>()->SetSharedMaterials(std::move(materials));
  // The helper gets the same base mesh that the filter draws, and hands back the morph that the
  // settings below belong to. Keep the two the same, or the piece would start from a shape other
  // than the one on show.
  game::MeshMorphing* morph = tools::HeldSoftPiece(go, base);
  morph->PieceCube = BitPrefab(type);
  morph->MainSmashedPrefab = HeapPrefab(type);
  morph->PiecesSpawnTime = 0.1f;
  morph->UpdateLerpRate = 16;
  morph->scaleIncreaseFactor = 0.02f;
  morph->smashedPrefabHeight = kGroundY;
  return morph;
}

namespace {

// The copy stands where the opened jelly stood: the piece is the copy itself.
GameObject* BuildJellySmash() {
  static MadeAsset base([] { return tools::Dome(0.3f, 0.34f, 10, 28); });
  game::MeshMorphing* m =
      SoftPiece("Jelly", nullptr, base.Get(), {MixMaterial(LookOf(IngredientType::Jelly).main)}, IngredientType::Jelly);
  AddMix(m->gameObject(), {m->GetComponent<Renderer>()});
  return m->gameObject();
}

// The sliced melon: four wedges fanned out on the board, green rind on the arc, seeds in the red.
GameObject* BuildWatermelonSmash() {
  const IngredientLook& look = LookOf(IngredientType::Watermelon);
  static MadeAsset seedsMade([] { return Flecks(Colors::White, {0.15f, 0.1f, 0.1f, 1}, 14, 0.025f, 3); });
  // A 56 degree sector with its tip at the origin. The test picks out the points more than 0.62 -
  // 0.02 = 0.60 from the tip, which is the arc where the rind goes; the slack keeps rounding from
  // dropping points that lie on the arc itself.
  static MadeAsset wedgeMade([] {
    const float r = 0.62f;
    return Slab(SectorOutline(r, -28, 28), 0.16f, 2 * r,
                [r](const Vec3& v) { return glm::length(Vec2(v.x, v.z)) > r - 0.02f; });
  });
  auto seeds = seedsMade.Get();
  auto wedge = wedgeMade.Get();
  GameObject* root = GameObject::Create("SlicedWatermelon");
  // Spots and turns are read by the same index, so a fifth wedge needs an entry in both arrays and
  // a higher loop bound.
  const Vec3 spots[] = {{0.55f, 0, -0.65f}, {-0.45f, 0, -0.55f}, {0.5f, 0, 0.55f}, {-0.55f, 0, 0.6f}};
  const float turns[] = {110, 25, 200, 300};
  for (int i = 0; i < 4; ++i) {
    // The rind's plain material comes first and the flesh's Mix material last, following the
    // wedge's two submeshes. Mesh and seed texture are shared by the four wedges, but MixMaterial
    // is called anew for each, so every wedge has a flesh material of its own.
    game::MeshMorphing* m = SoftPiece(("Wedge" + std::to_string(i)).c_str(), root->transform(), wedge,
                                      {Lit(look.second), MixMaterial(look.main, seeds)}, IngredientType::Watermelon);
    m->transform()->SetLocalPosition(spots[i]);
    m->transform()->SetLocalEulerAngles({0, turns[i], 0});
    AddMix(m->gameObject(), {m->GetComponent<Renderer>()});
  }
  return root;
}

// Two peeled bananas, each cut in two halves; each banana soaks up the liquid as one.
GameObject* BuildBananaSmash() {
  const IngredientLook& look = LookOf(IngredientType::Banana);
  // The centre line is an arc of radius 0.9 running from -0.45 to 0.45 radians, so x spans about
  // -0.39 to 0.39 and the middle lies 0.09 lower than the ends. The radius starts at about 0.075,
  // swells to about 0.1 near t = 0.41 and narrows to 0.055 at t = 1, where the sine reaches zero.
  static MadeAsset halfMade([] {
    std::vector<Vec2> path;
    std::vector<float> radii;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
      float t = static_cast<float>(i) / n;
      float a = (t - 0.5f) * 0.9f;
      path.emplace_back(0.9f * std::sin(a), 0.9f * (1 - std::cos(a)) - 0.05f);
      radii.push_back(0.1f * (0.55f + 0.45f * std::sin(Mathf::PI * (0.15f + 0.85f * t))));
    }
    return Tube(path, radii, 14);
  });
  // Two textures that differ only in their seed, 5 and 6, so the two halves of a banana do not
  // show the same flecks. The array is indexed by h below and must hold one texture per half.
  static MadeAsset flecksMade([] {
    return std::array{Flecks(Colors::White, {0.85f, 0.78f, 0.55f, 1}, 20, 0.02f, 5),
                      Flecks(Colors::White, {0.85f, 0.78f, 0.55f, 1}, 20, 0.02f, 6)};
  });
  auto half = halfMade.Get();
  auto flecks = flecksMade.Get();
  GameObject* root = GameObject::Create("PeeledBananas");
  for (int b = 0; b < 2; ++b) {
    GameObject* banana = GameObject::Create("Banana" + std::to_string(b), root->transform());
    // The bananas lie 0.7 apart and are turned 80 and 100 degrees, ten degrees to either side of a
    // right angle, so they are not quite parallel.
    banana->transform()->SetLocalPosition({b == 0 ? 0.35f : -0.35f, 0, 0});
    banana->transform()->SetLocalEulerAngles({0, b == 0 ? 80.0f : 100.0f, 0});
    std::vector<Renderer*> renderers;
    for (int h = 0; h < 2; ++h) {
      game::MeshMorphing* m =
          SoftPiece(("Half" + std::to_string(h)).c_str(), banana->transform(), half,
                    {MixMaterial(look.main, flecks[static_cast<size_t>(h)])}, IngredientType::Banana);
      // With half a length of about 0.39, centres at -0.45 and 0.45 leave a gap of roughly 0.12 at
      // the cut.
      m->transform()->SetLocalPosition({h == 0 ? -0.45f : 0.45f, 0, 0});
      renderers.push_back(m->GetComponent<Renderer>());
    }
    // The component goes on the banana's own object, after the inner loop has gathered both
    // renderers.
    AddMix(banana, renderers);
  }
  return root;
}

}  // namespace

// ---- Hard pieces: a whole piece with its shards hidden just inside it; the first hit shows them.

GameObject* HardPiece(const char* name, const std::shared_ptr<Mesh>& whole, const Vec3& wholeBox,
                      const std::vector<Shard>& shards, const std::shared_ptr<Material>& material, float mass,
                      std::shared_ptr<Material> wholeMaterial, float boxBase) {
  GameObject* go = GameObject::Create(name);
  go->layer = kIngredientLayer;
  go->AddComponent<MeshFilter>(whole);
  // A null wholeMaterial means the whole piece and its shards share one material object. The
  // whole's renderer comes first in the list, and the shards follow in order.
  std::vector<Renderer*> renderers{go->AddComponent<MeshRenderer>(wholeMaterial ? wholeMaterial : material)};
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(wholeBox);
  // boxBase is the height of the box's underside, not of its centre. For the chocolate bar it is
  // -0.045 with a height of 0.09, which puts the centre at 0.
  box->SetCenter({0, boxBase + wholeBox.y / 2, 0});
  go->AddComponent<Rigidbody>()->SetMass(mass);
  auto* smash = go->AddComponent<game::ChocolateSmash>();
  smash->maxHits = 5;
  for (size_t i = 0; i < shards.size(); ++i) {
    GameObject* piece = Part("Shard" + std::to_string(i), go->transform(), shards[i].mesh, material, shards[i].at);
    piece->layer = kSmashedBitLayer;
    auto* collider = piece->AddComponent<BoxCollider>();
    collider->SetSize(shards[i].box);
    // A shard's mesh stands on its origin, so its box is raised by half its height to cover it.
    collider->SetCenter({0, shards[i].box.y / 2, 0});
    auto* body = piece->AddComponent<Rigidbody>();
    // Kinematic bodies are not moved by gravity or contacts, so the shards stay in place inside
    // the whole instead of being pushed out by its collider.
    body->SetKinematic(true);
    // The shards together weigh as much as the whole: the cookie's 0.6 over eight shards gives
    // 0.075 each. An empty list never reaches this division.
    body->SetMass(mass / static_cast<float>(shards.size()));
    piece->AddComponent<game::SmashedJellyPiece>();
    renderers.push_back(piece->GetComponent<Renderer>());
  }
  AddMix(go, renderers);
  return go;
}

namespace {

// A shard's outline moved so its own centre is its origin (the shard stands at that centre).
std::pair<std::vector<Vec2>, Vec2> Centred(std::vector<Vec2> outline, float inset) {
  // The centre is the mean of the corners, not the centroid of the area. The outline is shrunk
  // about it by inset, and the centre is returned so that the caller can put the shard back in its
  // place; the shrinking leaves thin gaps between neighbours. For the chip's corners (0, 0.173),
  // (-0.15, -0.087) and (0, 0) the centre is (-0.05, 0.029). The outline must not be empty, since
  // its size is the divisor.
  Vec2 c(0);
  for (const Vec2& p : outline) c += p;
  c /= static_cast<float>(outline.size());
  for (Vec2& p : outline) p = (p - c) * inset;
  return {outline, c};
}

// Gives the size of the box round an outline, with the outline's second coordinate becoming z and
// depth filling y. The chip's bottom shard, shrunk by 0.94, comes out about 0.282 by 0.028 by
// 0.081. It returns a size only, and needs at least one point, or the starting extremes would come
// back as a huge negative size.
Vec3 FootprintOf(const std::vector<Vec2>& outline, float depth) {
  Vec2 mn(1e9f), mx(-1e9f);
  for (const Vec2& p : outline) {
    mn = glm::min(mn, p);
    mx = glm::max(mx, p);
  }
  return {mx.x - mn.x, depth, mx.y - mn.y};
}

GameObject* BuildCookieSmash() {
  const IngredientLook& look = LookOf(IngredientType::Cookie);
  const float r = 0.3f, h = 0.07f;
  static MadeAsset chips([] { return Flecks(Colors::White, {0.32f, 0.18f, 0.1f, 1}, 12, 0.05f, 11); });
  static MadeAsset whole([=] { return Slab(SectorOutline(r, 0, 360, 40), h, 2 * r); });
  static MadeAsset shards(
      [=] {
        std::vector<Shard> out;
        for (int k = 0; k < 8; ++k) {
          // Shards are a little smaller than the cookie so that they stay hidden in it: 0.07 *
          // 0.96 = 0.0672 thick and raised by 0.002, they end at 0.0692, just under the top at
          // 0.07. Raising the inset or the lift can make them show through.
          auto [outline, c] = Centred(SectorOutline(r, k * 45.0f, (k + 1) * 45.0f, 6), 0.96f);
          out.push_back({Slab(outline, h * 0.96f, 2 * r), {c.x, 0.002f, c.y}, FootprintOf(outline, h * 0.96f)});
        }
        return out;
      });
  return HardPiece("Cookie", whole.Get(), {2 * r, h, 2 * r}, shards.Get(), MixMaterial(look.main, chips.Get()), 0.6f);
}

GameObject* BuildChipSmash() {
  const IngredientLook& look = LookOf(IngredientType::Doritos);
  const float s = 0.3f, h = 0.03f;
  // An equilateral triangle set round its centroid: the tip is 0.577 of a side from the origin and
  // the base 0.289. That is why joining the origin to each edge gives three equal shards.
  const Vec2 a(0, s * 0.577f), b(-s / 2, -s * 0.289f), c(s / 2, -s * 0.289f);
  static MadeAsset flecks([] { return Flecks(Colors::White, {0.8f, 0.3f, 0.05f, 1}, 30, 0.03f, 13); });
  static MadeAsset whole([=] { return Slab({a, b, c}, h, s); });
  static MadeAsset shards(
      [=] {
        std::vector<Shard> out;
        const Vec2 o(0);
        const std::vector<Vec2> parts[] = {{a, b, o}, {b, c, o}, {c, a, o}};
        for (const auto& part : parts) {
          auto [outline, centre] = Centred(part, 0.94f);
          out.push_back({Slab(outline, h * 0.94f, s), {centre.x, 0.001f, centre.y}, FootprintOf(outline, h * 0.94f)});
        }
        return out;
      });
  return HardPiece("Chip", whole.Get(), {s, h, s * 0.87f}, shards.Get(), MixMaterial(look.main, flecks.Get()), 0.15f);
}

// A bar of eight squares on a thin slab, built upside down about its middle: the copy of a bar is
// turned over as it replaces the opened one, and then its squares face up. The squares are the
// shards, in sight from the start.
GameObject* BuildChocolateSmash() {
  const IngredientLook& look = LookOf(IngredientType::Chocolate);
  const float w = 0.5f, h = 0.09f, l = 1.0f;
  // Makes a box that stands on y = 0, as HardPiece expects of a shard. The vertices are moved in a
  // clone, so the mesh that Shapes::Box returned keeps its shape, and the bounds are recalculated
  // because the vertices were written directly.
  auto standing = [](const Vec3& size) {
    auto m = Shapes::Box(size)->Clone();
    for (Vec3& v : m->vertices) v.y += size.y / 2;
    m->RecalculateBounds();
    return m;
  };
  static MadeAsset slab([=] { return standing({w, h * 0.5f, l}); });  // the upper half, the bar's back
  static MadeAsset shards(
      [=] {
        std::vector<Shard> out;
        // The bar divides into cells of 0.25 by 0.25, and each square is 0.05 smaller both ways,
        // so 0.2 by 0.2. Centres fall at x = -0.125 and 0.125 and at z = -0.375, -0.125, 0.125 and
        // 0.375, leaving grooves of 0.05 between squares and 0.025 at the edges. The squares run
        // from y = -0.045 to 0.045, so their lower half sticks out below the slab. One mesh serves
        // all eight.
        const Vec3 cell{w / 2 - 0.05f, h, l / 4 - 0.05f};
        auto square = standing(cell);
        for (int i = 0; i < 2; ++i)
          for (int j = 0; j < 4; ++j) out.push_back({square, {(i - 0.5f) * w / 2, -h / 2, (j - 1.5f) * l / 4}, cell});
        return out;
      });
  // The base of -h / 2 centres the collider on the origin, so turning the bar over leaves its box
  // in the same place. The slab gets a darker material of its own, which sets the squares off
  // against it.
  return HardPiece("ChocolateBar", slab.Get(), {w, h, l}, shards.Get(), MixMaterial(look.main), 0.8f,
                   MixMaterial(Darker(look.main, 0.75f)), -h / 2);
}

GameObject* BuildCrumb(IngredientType type, Transform* parent, const Vec3& at) {
  static MadeAsset mesh([] { return Shapes::Box(Vec3(0.07f)); });
  GameObject* go = Part("Crumb", parent, mesh.Get(), Lit(LookOf(type).crumb), at);
  go->layer = kSmashedBitLayer;
  // The trigger box is 0.12 wide round a 0.07 cube, so an overlap is noticed slightly before the
  // crumb is visibly touched. As a trigger it reports contact without pushing anything.
  auto* trigger = go->AddComponent<BoxCollider>();
  trigger->SetSize(Vec3(0.12f));
  trigger->SetTrigger(true);
  go->AddComponent<Rigidbody>()->SetMass(0.1f);
  go->AddComponent<game::IngredientPiece>();
  go->AddComponent<game::SmashedJellyPiece>();
  return go;
}

// The constant exists for its initialiser, which does the registering before anything here is
// asked for by name. Bits and heaps are registered for all fourteen template types, smash pieces
// only for the six in the table. The builders capture type by value because they outlive the loop
// variable.
const bool registered = [] {
  const std::pair<IngredientType, std::function<GameObject*()>> smash[] = {
      {IngredientType::Jelly, BuildJellySmash},   {IngredientType::Watermelon, BuildWatermelonSmash},
      {IngredientType::Banana, BuildBananaSmash}, {IngredientType::Cookie, BuildCookieSmash},
      {IngredientType::Doritos, BuildChipSmash},  {IngredientType::Chocolate, BuildChocolateSmash},
  };
  for (IngredientType type : TemplateTypes()) {
    const std::string name = TypeName(type);
    Prefabs::Register("Regular/Bits/" + name, [type] { return BuildBit(type); });
    Prefabs::Register("Regular/Heaps/" + name, [type] { return BuildHeap(type); });
  }
  // Each copy gathers its shards and sizes its morphs on its own first frame.
  for (const auto& [type, build] : smash)
    PoolManager::SetFreshEachSpawn(Prefabs::Register("Regular/Smash/" + TypeName(type), build));
  return true;
}();

}  // namespace

// Both outcomes refer to static objects, so callers may keep the reference for as long as the
// program runs.
const IngredientLook& LookOf(IngredientType type) {
  static const IngredientLook plain{{0.9f, 0.8f, 0.7f, 1}, {0.7f, 0.6f, 0.5f, 1}, {0.85f, 0.75f, 0.65f, 1}};
  auto it = Looks().find(type);
  return it == Looks().end() ? plain : it->second;
}

// To add a type, list it here and give it a row in Looks and a case in TypeName; without them it
// still registers, with the plain colours and a numbered name.
const std::vector<IngredientType>& TemplateTypes() {
  static const std::vector<IngredientType> types = {
      IngredientType::Jelly,     IngredientType::Watermelon, IngredientType::Banana, IngredientType::Cookie,
      IngredientType::Doritos,   IngredientType::Chocolate,  IngredientType::MNM,    IngredientType::HotDog,
      IngredientType::Cake,      IngredientType::Poop,       IngredientType::Donut,  IngredientType::Pizza,
      IngredientType::HotPepper, IngredientType::Scoop};
  return types;
}

// These strings form the last part of the prefab names, so changing one changes the key that other
// code must ask for. The default case appends the enum's number, which keeps unnamed types apart
// from one another.
std::string TypeName(IngredientType type) {
  switch (type) {
    case IngredientType::Jelly: return "Jelly";
    case IngredientType::Watermelon: return "Watermelon";
    case IngredientType::Banana: return "Banana";
    case IngredientType::Cookie: return "Cookie";
    case IngredientType::Doritos: return "Doritos";
    case IngredientType::Chocolate: return "Chocolate";
    case IngredientType::MNM: return "MNM";
    case IngredientType::HotDog: return "HotDog";
    case IngredientType::Cake: return "Cake";
    case IngredientType::Poop: return "Poop";
    case IngredientType::Donut: return "Donut";
    case IngredientType::Pizza: return "Pizza";
    case IngredientType::HotPepper: return "HotPepper";
    case IngredientType::Scoop: return "Scoop";
    default: return "Ingredient" + std::to_string(static_cast<int>(type));
  }
}

// Each call makes a new material, so pieces share one only when the caller passes the same pointer
// on. The colour is set both as the shader's _BaseColor and as the material's general colour, and
// the two must be kept equal. A null texture leaves _BaseTex unset.
std::shared_ptr<Material> MixMaterial(const Color& base, std::shared_ptr<Texture2D> texture) {
  auto m = std::make_shared<Material>("Mix");
  m->SetColor("_BaseColor", base);
  if (texture) m->SetTexture("_BaseTex", std::move(texture));
  m->SetColor(base);
  return m;
}

// Only six types have a smash piece registered here, so a type such as HotDog has bits and a heap
// but no entry of this kind from this code.
const Prefab* SmashPrefabOf(IngredientType type) { return Prefabs::Find("Regular/Smash/" + TypeName(type)); }

void AddCrumbs(Transform* parent, IngredientType type) {
  // On a ring round the pieces, where the spatulas pass while they smash.
  for (int i = 0; i < 24; ++i) {
    // Each crumb is turned by the golden angle, about 137.5 degrees, from the last, and the
    // fractional part of 0.618 * i spreads the radii over 0.5 up to 1.2. Crumb 1 lies at radius
    // 0.933 and crumb 2 at 0.5 + 0.7 * 0.236 = 0.665. No randomness is involved, so the layout is
    // the same each time.
    float a = static_cast<float>(i) * 2.399963f, r = 0.5f + 0.7f * std::fmod(0.618f * static_cast<float>(i), 1.0f);
    BuildCrumb(type, parent, {r * std::cos(a), 0.04f, r * std::sin(a)});
  }
}

// Splits the heap's triangles into two submeshes over the same vertices, so that two materials can
// colour it. The work is done on a clone, which leaves the mesh returned by SmashedHeap with its
// own triangle lists.
std::shared_ptr<Mesh> TwoToneHeap(float radius, float height, int seed) {
  auto heap = tools::SmashedHeap(radius, height, seed)->Clone();
  std::vector<std::uint32_t> top, rim;
  const std::vector<std::uint32_t> tris = heap->triangles();
  for (size_t t = 0; t + 2 < tris.size(); t += 3) {
    bool low = true;
    // A triangle belongs to the rim only if all three corners lie below 35 percent of the height,
    // which is 0.0595 for a heap 0.17 high. One that straddles the line goes to the top.
    for (size_t k = 0; k < 3; ++k) low = low && heap->vertices[tris[t + k]].y < 0.35f * height;
    auto& into = low ? rim : top;
    into.insert(into.end(), {tris[t], tris[t + 1], tris[t + 2]});
  }
  // Top first, rim second: BuildHeap lists its materials in this order. The mesh is marked as
  // changed after the lists are replaced.
  heap->subMeshes = {top, rim};
  heap->MarkChanged();
  return heap;
}

}  // namespace content::regular
