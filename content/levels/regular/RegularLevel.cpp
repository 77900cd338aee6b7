// The regular level templates "Levels/Regular/<Type>" of every ingredient with an opening of
// its own: one builder, with the ingredient's opening, smash pieces and crumbs as its parts.
// The level stands on its board in the counter's well, at the height where the jelly's copies
// stand; the level flow sits on a child of the template's root, so whatever it spawns under its
// parent goes when the level does. The opening, bottle and shaker come from prefabs of their own
// ("Levels/Regular/Openings/<Type>", "Regular/Bottle", "Regular/ToppingShaker"), built for the
// counter top: the template brings their world heights down to its board.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/cameras/LevelLayout.h"
#include "content/levels/LevelKit.h"
#include "content/levels/regular/RegularParts.h"
#include "content/levels/regular/openings/BoardFit.h"
#include "content/tools/Surfaces.h"
#include "content/tools/ToolParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/BottleController.h"
#include "game/levels/regular/ChocolateOpening.h"
#include "game/levels/regular/IngredientLevelManager.h"
#include "game/levels/regular/RegularToppingController.h"
#include "game/levels/regular/SmashedJellyPiece.h"
#include "game/tools/PileCollection.h"
#include "game/tools/SpatulaManager.h"

namespace content::regular {

using namespace engine;
using game::IngredientType;
using levels::Area;
using tools::Lit;
using tools::Part;

namespace {

// The shaker's root over the cup's base: its container hovers a little above the rim.
constexpr float kShakerOverCup = 0.4f;

// While a regular level lives the counter's well is open: its cover is hidden, and shown again
// when the level goes.
class CounterWellCover : public Component {
 public:
  void OnEnabled() override {
    if (GameObject* lid = GameObject::Find(layout::kWellCoverName)) {
      lid->SetActive(false);
      cover_ = lid;
    }
  }
  void OnDisabled() override { Restore(); }
  void OnDestroyed() override { Restore(); }

 private:
  void Restore() {
    if (cover_) cover_->SetActive(true);
    cover_.reset();
  }
  Ref<GameObject> cover_;
};

// A part from its own prefab, or a logged stand-in object that lets the level build.
GameObject* FromPrefab(const std::string& path, const char* name, Transform* parent, const std::string& missing) {
  if (const Prefab* prefab = Prefabs::Find(path)) return Instantiate(prefab, parent);
  Log::Warning("regular level: no prefab at '" + path + "' yet; " + missing);
  return GameObject::Create(name, parent);
}

GameObject* BuildBoard(Transform* parent) {
  // Maple: pale planks with a soft grain across them.
  static MadeAsset wood([] {
    auto grain = Texture2D::Create(128, 128, [](int x, int y) {
      float u = static_cast<float>(x) / 128, v = static_cast<float>(y) / 128;
      float plank = std::floor(u * 4);
      float wave = std::sin((u * 4 + plank * 0.37f) * 3 * 6.2832f + std::sin(v * 6.2832f * 2 + plank) * 1.5f);
      float k = 0.93f + 0.03f * wave + 0.02f * std::sin(plank * 2.1f) - (std::fmod(u * 4, 1.0f) < 0.015f ? 0.1f : 0.0f);
      return Color(0.86f * k, 0.7f * k, 0.52f * k, 1);
    });
    auto m = Lit({1, 1, 1, 1});
    m->SetMainTexture(grain);
    m->SetTextureScale("_MainTex", {2, 2});
    return m;
  });
  const Vec3 size{6.2f, 0.3f, 5.0f};
  GameObject* board = Part("Ground", parent, Shapes::Box(size), wood.Get(), {0.2f, -size.y / 2, 0.35f});
  board->tag = "Ground";
  board->AddComponent<BoxCollider>()->SetSize(size);
  return board;
}

GameObject* BuildRegularLevel(IngredientType type) {
  const std::string name = TypeName(type);
  const IngredientLook& look = LookOf(type);
  GameObject* root = GameObject::Create("Regular" + name);
  root->transform()->SetPosition({0, kGroundY, 0});
  root->AddComponent<CounterWellCover>();
  Transform* t = root->transform();

  auto* level = GameObject::Create("IngredientLevelManager", t)->AddComponent<game::IngredientLevelManager>();
  level->ingredientType = type;
  BuildBoard(t);
  level->boundry = Area("Boundry", t, {0, 1, 0}, {3.2f, 2, 4});
  level->effectsBoundry = Area("EffectsBoundry", t, {0, 0.3f, 0}, {2.4f, 0.4f, 2.8f});

  // The spatulas, standing on the work spot; piling brings them back to it.
  GameObject* rigObject = Instantiate(Prefabs::Load("Tools/SpatulaRig"), t);
  auto* rig = rigObject ? rigObject->GetComponent<game::SpatulaManager>() : nullptr;
  std::vector<game::SpatulaBoxCast*> probes;
  if (rig) {
    level->SpatulaManager = rig;
    rig->SpatulaPosition = root->transform()->position();
    probes = rig->GetComponentsInChildren<game::SpatulaBoxCast>(true);
  }
  game::SpatulaBoxCast* spreadProbe = probes.size() > 1 ? probes[1] : nullptr;

  level->OpeningStage =
      FromPrefab("Levels/Regular/Openings/" + name, "OpeningStage", t, "the level waits at its opening");
  level->OpeningStage->name = "OpeningStage";
  if (auto* chocolate = level->OpeningStage->GetComponent<game::ChocolateOpening>())
    chocolate->wrapperHeight += kGroundY;
  openings::FitToBoard(level->OpeningStage.get(), kGroundY);
  level->PouringStage = GameObject::Create("PouringStage", t);
  GameObject* bottleObject =
      FromPrefab("Regular/Bottle", "Bottle", level->PouringStage->transform(), "the level has no bottle to pour with");
  if (auto* bottle = bottleObject->GetComponent<game::BottleController>()) {
    bottle->TargetPosition.y += kGroundY;
    bottle->EndLocation.y += kGroundY;
  }

  // The puddle grows while pouring and is piled up with the pieces.
  GameObject* puddle = tools::BuildPuddle(t, look.main, probes);
  auto liquid = std::make_shared<Material>("Liquid");
  liquid->SetColor(look.main);
  puddle->GetComponent<Renderer>()->SetSharedMaterial(liquid);
  if (auto* collider = puddle->GetComponent<MeshCollider>()) {
    collider->SetConvex(true);
    collider->SetTrigger(true);
  }
  puddle->transform()->SetLocalScale({0.3f, 1, 0.3f});
  puddle->SetActive(false);
  level->liquidOnGround = puddle;
  level->liquidSpeedWhileSmashing = 0.6f;
  level->JellyPile = tools::BuildPile(t, look.main, probes);
  level->IngredientSpread = tools::BuildSpread(t, look.main, spreadProbe);
  level->IngredientSpreadComplete = tools::BuildSpreadComplete(t, look.main);

  level->SmashPrefab = SmashPrefabOf(type);
  GameObject* smashed = GameObject::Create("SmashedJellyPieces", t);
  GameObject* crumbs = GameObject::Create("Crumbs", smashed->transform());
  crumbs->AddComponent<game::SmashedJellyPiece>();
  AddCrumbs(crumbs->transform(), type);
  level->SmashedJellyPieces = smashed;
  level->FinalSmashedJellies = GameObject::Create("FinalSmashedJellies", t);

  level->GridCut = Prefabs::Load("Tools/GridCut");
  level->StarCut = Prefabs::Load("Tools/StarCut");
  level->PoopCut = Prefabs::Load("Tools/PoopCut");
  level->FlowerCut = Prefabs::Load("Tools/FlowerCut");
  level->HeartCut = Prefabs::Load("Tools/HeartCut");
  level->DiamondCut = Prefabs::Load("Tools/DiamondCut");
  level->FidgetPopCut = Prefabs::Load("Tools/FidgetPopCut");
  level->Roll = RollPrefab();
  // Pushed pieces that did not fly stop at the end of the run.
  Area("PileCollection", t, {0, 0.3f, 1.25f}, {3.6f, 0.6f, 0.3f})->gameObject()->AddComponent<game::PileCollection>();

  GameObject* cups = GameObject::Create("PaperCups", t);
  GameObject* paperCup = BuildPaperCup(cups->transform());
  cups->SetActive(false);
  level->PaperCups = cups;

  // The shaker hovers over the cup; its pieces fall into it and belong to it.
  GameObject* shaker = FromPrefab("Regular/ToppingShaker", "ToppingShaker", t, "the topping stage has no shaker");
  shaker->transform()->SetLocalPosition(kCupAt + Vec3(0, kShakerOverCup, 0));
  shaker->SetActive(false);
  level->toppingController = shaker->GetComponentInChildren<game::RegularToppingController>(true);
  if (level->toppingController) level->toppingController->cup = paperCup->transform();
  return root;
}

const bool registered = [] {
  for (IngredientType type : TemplateTypes())
    Prefabs::Register("Levels/Regular/" + TypeName(type), [type] { return BuildRegularLevel(type); });
  return true;
}();

}  // namespace

}  // namespace content::regular
