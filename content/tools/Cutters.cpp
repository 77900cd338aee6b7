// The shape cutters "Tools/GridCut", "Tools/StarCut", "Tools/PoopCut", "Tools/FlowerCut",
// "Tools/HeartCut", "Tools/DiamondCut" and "Tools/FidgetPopCut": a see-through press plate with
// one blade wall per cell and two grips on top (the cutter's first and second children), whose
// clips "CutterStart", "Cut" and "CutterExit" bob, press and lift it; and, hidden below, one jelly
// piece per cell, of the cell's outline: kinematic and held upright until the cut, tagged
// "JellyPiece". A cutter is built anew at every spawn.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/tools/SmashPieces.h"
#include "content/tools/Surfaces.h"
#include "content/tools/ToolMeshes.h"
#include "content/tools/ToolParts.h"
#include "engine/anim/Anim.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/JellyCubeRb.h"
#include "game/tools/ShapeCutter.h"

using namespace engine;
using namespace content::tools;

namespace {

constexpr float kHover = 0.7f;      // the walls' lower edge above the counter at rest
constexpr float kWallDepth = 0.3f;  // walls' height
constexpr float kPieceDepth = 0.1f;
constexpr float kPlate = 3.5f;

struct Cell {
  Vec2 centre;
  std::vector<Vec2> outline;  // about the centre
};

std::vector<Cell> GridCells() {
  std::vector<Cell> cells;
  for (int i = -2; i <= 2; ++i)
    for (int j = -2; j <= 2; ++j) {
      Vec2 c(i * 0.56f, j * 0.56f);
      if (glm::length(c) > kSheetRadius - 0.3f) continue;
      cells.push_back({c, SquareOutline(0.5f)});
    }
  return cells;
}

// An outline turned so its top faces away from the regular shots' camera (toward -x).
std::vector<Vec2> Upright(std::vector<Vec2> outline) {
  for (Vec2& p : outline) p = {-p.y, p.x};
  return outline;
}

// One in the middle and six round it.
std::vector<Cell> Ring(const std::vector<Vec2>& shape, float spacing) {
  std::vector<Vec2> outline = Upright(shape);
  std::vector<Cell> cells{{Vec2(0), outline}};
  for (int k = 0; k < 6; ++k) {
    float a = k * 3.14159265f / 3 + 0.5236f;
    cells.push_back({Vec2(std::cos(a), std::sin(a)) * spacing, outline});
  }
  return cells;
}

// Rhombi in staggered rows, as a lattice of diamonds tiles the sheet.
std::vector<Cell> DiamondCells() {
  constexpr float kAcross = 0.62f, kAlong = 1.0f;  // the lattice's diagonals
  std::vector<Vec2> outline = Upright(Shapes::DiamondOutline(kAcross * 0.86f, kAlong * 0.86f));
  std::vector<Cell> cells;
  for (int j = -4; j <= 4; ++j)
    for (int i = -3; i <= 3; ++i) {
      Vec2 c(i * kAcross + ((j & 1) ? kAcross / 2 : 0), j * kAlong / 2);
      if (glm::length(c) > kSheetRadius - 0.3f) continue;
      cells.push_back({Vec2(-c.y, c.x), outline});
    }
  return cells;
}

constexpr float kBubbleRadius = 0.2f, kBubbleSpacing = 0.5f;

// Round cells packed in offset rows, as the bubbles of a pop toy sit.
std::vector<Cell> BubbleCells() {
  std::vector<Vec2> outline;
  for (int k = 0; k < 28; ++k) {
    float a = k * 2 * 3.14159265f / 28;
    outline.emplace_back(kBubbleRadius * std::cos(a), kBubbleRadius * std::sin(a));
  }
  std::vector<Cell> cells;
  const float row = kBubbleSpacing * 0.8660254f;
  for (int j = -3; j <= 3; ++j)
    for (int i = -3; i <= 3; ++i) {
      Vec2 c(i * kBubbleSpacing + ((j & 1) ? kBubbleSpacing / 2 : 0), j * row);
      if (glm::length(c) > kSheetRadius - 0.3f) continue;
      cells.push_back({c, outline});
    }
  return cells;
}

// A pop toy's rows run through the rainbow, front to back.
Color RainbowRow(const Cell& cell) {
  static const Color bands[] = {{0.95f, 0.3f, 0.35f, 1}, {1.0f, 0.6f, 0.2f, 1},  {1.0f, 0.88f, 0.25f, 1},
                                {0.4f, 0.85f, 0.4f, 1},  {0.3f, 0.65f, 1.0f, 1}, {0.65f, 0.45f, 0.95f, 1}};
  const float row = kBubbleSpacing * 0.8660254f;
  int band = static_cast<int>(std::lround(cell.centre.x / row)) + 3;
  return bands[std::clamp(band, 0, 5)];
}

// A bubble: a round slab with a dome on top, in one mesh so the pile colours take it whole.
std::shared_ptr<Mesh> BubblePiece(const std::vector<Vec2>& outline, float depth) {
  auto m = Shapes::Extrude(outline, depth * 0.7f);
  auto dome = Dome(kBubbleRadius * 0.78f, depth * 1.1f, 6, 28);
  const auto base = static_cast<std::uint32_t>(m->vertices.size());
  for (size_t i = 0; i < dome->vertices.size(); ++i) {
    m->vertices.push_back(dome->vertices[i] + Vec3(0, depth * 0.7f, 0));
    m->normals.push_back(dome->normals[i]);
    m->uv.push_back(dome->uv[i]);
  }
  for (std::uint32_t index : dome->subMeshes[0]) m->subMeshes[0].push_back(base + index);
  m->name = "Bubble Piece";
  m->tangents.clear();
  m->RecalculateBounds();
  m->RecalculateTangents();
  return m;
}

struct Look {
  Color blade;
  // A cell's wall colour: the blade's when unset.
  std::function<Color(const Cell&)> wall;
  // A piece's mesh from its outline and depth: an extrusion when unset.
  std::function<std::shared_ptr<Mesh>(const std::vector<Vec2>&, float)> piece;
};

constexpr float kGripLift = kWallDepth + 0.38f;  // the hands' holds above the walls' lower edge

// Raise, press or lift every moving child of the cutter together: the press and the two holds,
// which stand kGripLift above it.
void MoveAll(AnimationClip& clip, const std::vector<std::pair<float, float>>& heights, bool smooth) {
  for (float lift : {0.0f, kGripLift}) {
    std::vector<std::pair<float, float>> shifted;
    for (auto [t, y] : heights) shifted.emplace_back(t, y + lift);
    AnimationCurve y = smooth ? AnimationCurve::Smooth(shifted) : AnimationCurve::Polyline(shifted);
    if (lift == 0)
      clip.SetCurve("Press", CurveProperty::PositionY, y);
    else
      for (const char* path : {"Grip0", "Grip1"}) clip.SetCurve(path, CurveProperty::PositionY, y);
  }
}

std::shared_ptr<const AnimatorController> CutterController() {
  static MadeAsset<std::shared_ptr<const AnimatorController>> controller([] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Cutter";
    c->AddTrigger("Cut");
    c->AddState("Idle", nullptr);
    auto start = std::make_shared<AnimationClip>("CutterStart", true);
    MoveAll(*start, {{0, kHover}, {0.35f, kHover - 0.25f}, {0.7f, kHover}, {1.4f, kHover}}, true);
    c->AddState("CutterStart", start);
    auto cut = std::make_shared<AnimationClip>("Cut", false);
    MoveAll(*cut, {{0, kHover}, {0.2f, 0.0f}, {0.4f, 0.0f}, {0.6f, 0.35f}}, false);
    c->AddState("Cut", cut);
    auto exit = std::make_shared<AnimationClip>("CutterExit", false);
    MoveAll(*exit, {{0, 0.35f}, {0.6f, 4.5f}}, true);
    c->AddState("CutterExit", exit);
    c->AddAnyStateTransition("Cut").If("Cut");
    return c;
  });
  return controller.Get();
}

GameObject* BuildCutter(const char* name, const std::vector<Cell>& cells, const Look& look) {
  GameObject* root = GameObject::Create(name);
  auto* cutter = root->AddComponent<game::ShapeCutter>();

  GameObject* model = GameObject::Create("JellyCutter", root->transform());
  auto* animator = model->AddComponent<Animator>();
  animator->controller = CutterController();
  animator->SetEnabled(false);
  auto blade = Lit(look.blade);
  static MadeAsset gripMesh([] { return Shapes::Cylinder(0.06f, 0.7f, 16); });
  static MadeAsset postMesh([] { return Shapes::Cylinder(0.03f, 0.25f, 10); });
  auto grip = gripMesh.Get(), gripPost = postMesh.Get();
  // The holds come first: the hands grip the cutter there.
  for (int k = 0; k < 2; ++k) {
    GameObject* hold = GameObject::Create(k == 0 ? "Grip0" : "Grip1", model->transform());
    hold->transform()->SetLocalPosition({0.1f, kHover + kGripLift, k == 0 ? -1.15f : 1.15f});
    hold->transform()->SetLocalEulerAngles({20, -90, 0});
  }
  GameObject* press = GameObject::Create("Press", model->transform());
  press->transform()->SetLocalPosition({0, kHover, 0});
  for (float z : {-1.15f, 1.15f}) {
    Part("Grip", press->transform(), grip, blade, {0, kWallDepth + 0.3f, z}, {0, 0, 90});
    Part("Post", press->transform(), gripPost, blade, {0.3f, kWallDepth + 0.15f, z});
    Part("Post", press->transform(), gripPost, blade, {-0.3f, kWallDepth + 0.15f, z});
  }
  auto glass = std::make_shared<Material>("Transparent");
  glass->SetColor({0.85f, 0.95f, 1, 0.3f});
  Part("Plate", press->transform(), Shapes::Box({kPlate, 0.04f, kPlate}), glass, {0, kWallDepth + 0.02f, 0});
  GameObject* pieces = GameObject::Create("JellyPiecesParent", root->transform());
  auto jelly = Lit(kJellyColour);
  for (size_t i = 0; i < cells.size(); ++i) {
    const Cell& cell = cells[i];
    Part("Cell" + std::to_string(i), press->transform(), OutlineWall(cell.outline, 0.025f, kWallDepth),
         look.wall ? Lit(look.wall(cell)) : blade, {cell.centre.x, 0, cell.centre.y});

    auto shape = look.piece ? look.piece(cell.outline, kPieceDepth) : Shapes::Extrude(cell.outline, kPieceDepth);
    GameObject* piece =
        Part("Piece" + std::to_string(i), pieces->transform(), shape, jelly, {cell.centre.x, 0.03f, cell.centre.y});
    piece->tag = "JellyPiece";
    piece->layer = kJellyPieceLayer;
    Vec2 mn(1e9f), mx(-1e9f);
    for (const Vec2& p : cell.outline) {
      mn = glm::min(mn, p);
      mx = glm::max(mx, p);
    }
    auto* box = piece->AddComponent<BoxCollider>();
    const float height = shape->bounds.max().y;
    box->SetSize({mx.x - mn.x, height, mx.y - mn.y});
    box->SetCenter({(mn.x + mx.x) / 2, height / 2, (mn.y + mx.y) / 2});
    // A spatula's touch is seen through a trigger a little larger than the piece.
    GameObject* touch = GameObject::Create("Touch", piece->transform());
    touch->layer = kJellyPieceLayer;
    auto* feel = touch->AddComponent<BoxCollider>();
    feel->SetSize(box->size() + Vec3(0.06f));
    feel->SetCenter(box->center());
    feel->SetTrigger(true);
    auto* body = piece->AddComponent<Rigidbody>();
    body->SetKinematic(true);
    body->SetUseGravity(false);
    body->SetMass(10);
    // They jump straight up, unturned, until the cutter leaves.
    body->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                         RigidbodyConstraints::FreezeRotation);
    piece->AddComponent<game::JellyCubeRb>();
  }
  pieces->SetActive(false);
  model->SetActive(false);
  cutter->JellyCutter = model;
  cutter->JellyPiecesParent = pieces;
  return root;
}

const bool registered = [] {
  const std::pair<const char*, std::function<GameObject*()>> cutters[] = {
      {"Tools/GridCut",
       [] {
         return BuildCutter("GridCut", GridCells(), {{0.55f, 0.75f, 0.95f, 1}});
       }},
      {"Tools/StarCut",
       [] {
         return BuildCutter("StarCut", Ring(Shapes::StarOutline(5, 0.4f, 0.18f), 0.95f), {{1.0f, 0.8f, 0.3f, 1}});
       }},
      {"Tools/PoopCut",
       [] {
         return BuildCutter("PoopCut", Ring(PoopOutline(0.72f), 0.92f), {{0.6f, 0.42f, 0.3f, 1}});
       }},
      {"Tools/FlowerCut",
       [] {
         return BuildCutter("FlowerCut", Ring(Shapes::FlowerOutline(6, 0.4f, 0.26f), 0.95f), {{0.85f, 0.5f, 0.9f, 1}});
       }},
      {"Tools/HeartCut",
       [] {
         return BuildCutter("HeartCut", Ring(Shapes::HeartOutline(0.8f), 0.95f), {{1.0f, 0.42f, 0.55f, 1}});
       }},
      {"Tools/DiamondCut",
       [] {
         return BuildCutter("DiamondCut", DiamondCells(), {{0.72f, 0.92f, 1.0f, 1}});
       }},
      {"Tools/FidgetPopCut",
       [] {
         return BuildCutter("FidgetPopCut", BubbleCells(), {{0.9f, 0.9f, 0.95f, 1}, RainbowRow, BubblePiece});
       }},
  };
  for (const auto& [path, build] : cutters) PoolManager::SetFreshEachSpawn(Prefabs::Register(path, build));
  return true;
}();

}  // namespace
