/*
 * Turns look names into the colours, procedural models and icons of the tool skins. Each group has
 * one lookup for its colour or pattern; for blades and cups the model and the icon both draw on
 * it, so the two match. A name missing from a lookup falls back to a reported grey. Cup patterns
 * are functions of surface coordinates, baked into a texture for the model and sampled directly
 * for the icon.
 */
#include "content/upgrades/UpgradeLooks.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "content/upgrades/ModelParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Assets.h"
#include "engine/render/Shapes.h"

using namespace engine;

namespace content::upgrades {

namespace {

const Color kGrey{0.6f, 0.6f, 0.62f, 1};
const Color kWhite{0.97f, 0.97f, 0.96f, 1};

// A look that no table knows: reported once per group and name.
Color Unknown(const char* group, const std::string& look) {
  static std::set<std::string> reported;
  // insert() reports true only for a new key, so a look asked for by both a model and its icon is
  // logged once.
  if (reported.insert(std::string(group) + "/" + look).second)
    Log::Error(std::string("no ") + group + " look '" + look + "'; it shows plain grey");
  return kGrey;
}

// The blade's base colour and, for striped ones, the stripe colour.
struct BladeLook {
  Color base, stripe;
  bool striped = false;
};

BladeLook Blade(const std::string& look) {
  static const std::map<std::string, BladeLook> looks{
      {"steel", {{0.74f, 0.77f, 0.82f, 1}, {}}},   {"wood", {{0.7f, 0.48f, 0.28f, 1}, {}}},
      {"silicone", {{0.96f, 0.38f, 0.5f, 1}, {}}}, {"stripes", {kWhite, {0.3f, 0.55f, 0.95f, 1}, true}},
      {"gold", {{1, 0.8f, 0.25f, 1}, {}}},
  };
  auto it = looks.find(look);
  return it != looks.end() ? it->second : BladeLook{Unknown("spatula", look), {}};
}

// The cup's paper: its colour at (u around, v up), both 0..1.
using Paper = std::function<Color(float u, float v)>;

Paper CupPaper(const std::string& look) {
  if (look == "classic") return [](float, float v) { return v > 0.85f ? kWhite : Color(1, 0.7f, 0.78f, 1); };
  // Twelve repeats around the cup, each half white and half red; a whole count lets the pattern
  // meet itself at the seam, where u wraps from 1 to 0.
  if (look == "stripes")
    return [](float u, float) { return std::fmod(u * 12, 1.0f) < 0.5f ? kWhite : Color(0.92f, 0.25f, 0.3f, 1); };
  if (look == "dots")
    return [](float u, float v) {
      // Cells of 10 around by 5 up, measured from each cell's centre; 0.06 is the squared radius,
      // so a dot reaches about 0.245 of a cell.
      float du = std::fmod(u * 10, 1.0f) - 0.5f, dv = std::fmod(v * 5, 1.0f) - 0.5f;
      return du * du + dv * dv < 0.06f ? Color(0.55f, 0.33f, 0.2f, 1) : Color(1, 0.93f, 0.6f, 1);
    };
  if (look == "mint") return [](float, float v) { return v > 0.4f && v < 0.6f ? kWhite : Color(0.6f, 0.92f, 0.8f, 1); };
  if (look == "gold")
    return [](float u, float v) {
      return (std::fmod(u * 8 + v * 2, 1.0f) < 0.12f) ? Color(1, 0.95f, 0.7f, 1) : Color(1, 0.78f, 0.25f, 1);
    };
  Color grey = Unknown("cup", look);
  return [grey](float, float) { return grey; };
}

std::shared_ptr<Texture2D> PaperTexture(const Paper& paper) {
  constexpr int kSize = 64;
  return Texture2D::Create(kSize, kSize, [&](int x, int y) {
    // Sampling at texel centres keeps u and v inside 0..1: texel 0 gives 0.0078 and texel 63 gives
    // 0.992.
    return paper((static_cast<float>(x) + 0.5f) / kSize, (static_cast<float>(y) + 0.5f) / kSize);
  });
}

// A cylinder narrowed toward its foot.
std::shared_ptr<Mesh> CupMesh() {
  static MadeAsset<std::shared_ptr<Mesh>> mesh([] {
    auto m = Shapes::Cylinder(0.3f, 0.5f, 32)->Clone();
    for (Vec3& v : m->vertices) {
      // k runs from 0.72 at the bottom (y = -0.25) to 1 at the top (y = 0.25), taking the radius
      // from 0.216 to 0.3. It needs the centred y, so the lift onto the origin comes last.
      float k = 0.72f + 0.28f * (v.y + 0.25f) / 0.5f;
      v.x *= k;
      v.z *= k;
      v.y += 0.25f;
    }
    m->RecalculateNormals(60);
    m->RecalculateBounds();
    return m;
  });
  return mesh.Get();
}

// Icons: a soft round badge with the model's silhouette on it.
constexpr int kIconSize = 96;

std::shared_ptr<Sprite> MakeIcon(const std::string& name,
                                 const std::function<std::optional<Color>(float x, float y)>& shape) {
  auto texture = Texture2D::Create(kIconSize, kIconSize, [&](int px, int py) {
    float x = (static_cast<float>(px) + 0.5f) / kIconSize * 2 - 1,
          y = (static_cast<float>(py) + 0.5f) / kIconSize * 2 - 1;
    if (auto c = shape(x, y)) return *c;
    float r = std::sqrt(x * x + y * y);
    return r < 0.95f ? Color(1, 0.96f, 0.9f, 1) : Color(1, 1, 1, 0);
  });
  auto sprite = Sprite::FromTexture(texture);
  sprite->name = name;
  return sprite;
}

}  // namespace

Color HandColor(const std::string& look) {
  static const std::map<std::string, Color> looks{
      {"bare", {1, 0.84f, 0.72f, 1}},    {"pink", {1, 0.55f, 0.72f, 1}},     {"blue", {0.45f, 0.7f, 1, 1}},
      {"green", {0.5f, 0.85f, 0.5f, 1}}, {"purple", {0.7f, 0.5f, 0.95f, 1}}, {"gold", {1, 0.82f, 0.3f, 1}},
  };
  auto it = looks.find(look);
  return it != looks.end() ? it->second : Unknown("hands", look);
}

GameObject* BuildBlade(const std::string& name, const std::string& look, Transform* parent) {
  BladeLook l = Blade(look);
  GameObject* blade = GameObject::Create(name, parent);
  auto material = LitMaterial(l.base);
  static MadeAsset plate([] { return Shapes::Box({0.5f, 0.03f, 0.5f}); });
  static MadeAsset tip([] { return Shapes::Cylinder(0.25f, 0.03f, 32); });
  static MadeAsset neck([] { return Shapes::Box({0.12f, 0.04f, 0.2f}); });
  // Along z the neck covers 0 to 0.2 and the plate 0.2 to 0.7; the disc, squashed to a fifth,
  // rounds the end out to 0.7 + 0.25 * 0.2 = 0.75.
  MeshPart("Plate", blade->transform(), plate.Get(), material, {0, 0, 0.45f});
  MeshPart("Tip", blade->transform(), tip.Get(), material, {0, 0, 0.7f}, {0, 0, 0}, {1, 1, 0.2f});
  MeshPart("Neck", blade->transform(), neck.Get(), material, {0, 0, 0.1f});
  if (l.striped) {
    auto stripe = LitMaterial(l.stripe);
    // Slightly thicker than the 0.03 plate, so a band stands 0.002 proud of both faces instead of
    // sharing their planes and flickering.
    static MadeAsset bandMesh([] { return Shapes::Box({0.5f, 0.034f, 0.06f}); });
    auto band = bandMesh.Get();
    for (int i = 0; i < 3; ++i) MeshPart("Stripe", blade->transform(), band, stripe, {0, 0, 0.3f + 0.13f * i});
  }
  return blade;
}

GameObject* BuildCup(const std::string& name, const std::string& look, Transform* parent) {
  GameObject* cup = GameObject::Create(name, parent);
  Paper paper = CupPaper(look);
  MeshPart("Paper", cup->transform(), CupMesh(), LitMaterial(Colors::White, PaperTexture(paper)), {0, 0, 0});
  static MadeAsset rim([] { return Shapes::Torus(0.3f, 0.025f, 32, 8); });
  // The rim takes the paper's colour near its top edge, white for "classic", and sits at the
  // height and radius of the cup's mouth.
  MeshPart("Rim", cup->transform(), rim.Get(), LitMaterial(paper(0, 0.99f)), {0, 0.5f, 0});
  return cup;
}

std::shared_ptr<Sprite> Icon(game::UpgradeItemType type, const game::UpgradeItemProperties& record) {
  const std::string path = "Upgrades/Icons/" + record.name;
  if (!Assets<Sprite>::Has(path)) {
    const std::string look = record.look;
    // The builder captures copies, so it stays valid after `record` is gone. Records that share a
    // name share the icon registered first.
    Assets<Sprite>::Register(path, [type, look, path]() -> std::shared_ptr<Sprite> {
      switch (type) {
        case game::UpgradeItemType::Spatula: {
          BladeLook l = Blade(look);
          return MakeIcon(path, [l](float x, float y) -> std::optional<Color> {
            bool handle = std::fabs(x) < 0.08f && y < -0.05f && y > -0.8f;
            bool plate = std::fabs(x) < 0.38f && y > -0.05f && y < 0.5f;
            bool tip = x * x + (y - 0.5f) * (y - 0.5f) < 0.38f * 0.38f && y >= 0.5f;
            if (handle) return Color(0.35f, 0.25f, 0.2f, 1);
            if (!plate && !tip) return std::nullopt;
            // Adding 1 keeps fmod's argument positive where y is below 0. Bands 0.08 high start at
            // y = 0, 0.25, 0.5 and 0.75.
            if (l.striped && std::fmod(y + 1, 0.25f) < 0.08f) return l.stripe;
            return l.base;
          });
        }
        case game::UpgradeItemType::Hand: {
          Color c = HandColor(look);
          return MakeIcon(path, [c](float x, float y) -> std::optional<Color> {
            bool palm = x * x / 0.2f + (y + 0.1f) * (y + 0.1f) / 0.3f < 1;
            // Four fingers: x + 0.4 runs from 0 to 0.8, and each 0.2 step holds 0.15 of finger and
            // a 0.05 gap.
            bool fingers = std::fabs(x) < 0.4f && y > 0 && y < 0.6f && std::fmod(x + 0.4f, 0.2f) < 0.15f;
            bool thumb = (x + 0.45f) * (x + 0.45f) + (y + 0.05f) * (y + 0.05f) < 0.02f;
            if (palm || fingers || thumb) return c;
            return std::nullopt;
          });
        }
        case game::UpgradeItemType::Cup: {
          Paper paper = CupPaper(look);
          return MakeIcon(path, [paper](float x, float y) -> std::optional<Color> {
            if (y < -0.6f || y > 0.55f) return std::nullopt;
            // v runs from 0 at the foot to 1 at the top, and the half width from 0.3 to 0.5.
            // Dividing x by it squeezes the pattern with the taper: at the foot, x = 0.15 gives u
            // = 0.75.
            float v = (y + 0.6f) / 1.15f, half = 0.3f + 0.2f * v;
            if (std::fabs(x) > half) return std::nullopt;
            return paper((x / half + 1) / 2, v);
          });
        }
      }
      return nullptr;
    });
  }
  return Assets<Sprite>::Load(path);
}

}  // namespace content::upgrades
