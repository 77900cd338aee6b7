// "ToppingDemo": the regular level's topping stage on its own. A paper cup heaped with jelly cubes
// stands on the counter, seen from behind it; the shaker of one topping (chosen by the seed) drops
// in, and while the finger is held it follows the drag over the cup and shakes pieces out, which
// stick to the cup and the cubes. Done comes up with the bar full; twelve shakes, or Done, end the
// stage. Play it with data/scripts/topping_demo.txt.
#include <cmath>
#include <string>
#include <vector>

#include "content/demos/ToolDemoStage.h"
#include "content/levels/LevelKit.h"
#include "content/levels/regular/RegularParts.h"
#include "content/tools/ToolParts.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"
#include "engine/store/Random.h"
#include "engine/ui/UI.h"
#include "game/catalogues/CatalogueData.h"
#include "game/core/InputManager.h"
#include "game/core/PlayerData.h"
#include "game/levels/regular/PaperCup.h"
#include "game/levels/regular/RegularToppingController.h"
#include "game/ui/UIController.h"

using namespace engine;
using content::demos::DemoLog;
using content::tools::Lit;
using content::tools::Part;

namespace {

constexpr float kCupHeight = 0.5f;

// Plays the regular level flow's part in toppings: the stage start and the pick.
class ToppingDemoDriver : public Component {
 public:
  game::IngredientLevelManager* level = nullptr;
  game::RegularToppingController* shaker = nullptr;
  std::vector<game::ToppingProperties> toppings;
  int toppingIndex = 0;  // the seed's pick; a test may change it before the start

  void OnStart() override { StartRoutine(Run()); }

 private:
  Routine Run() {
    DemoLog log("ToppingDemo");
    co_await WaitSeconds{0.5f};
    if (toppings.empty()) {
      log("no toppings to shake");
      co_return;
    }
    level->currentLevelState = game::LevelStates::TOPPING;
    shaker->gameObject()->SetActive(true);
    // The flow's stage start: the bar, or with the bar disabled Done at once.
    if (auto* ui = game::UIController::Instance()) {
      bool bar = game::PlayerData::TOPPINGBARDISABLED.Get() != 1;
      if (ui->progressBar) ui->progressBar->gameObject()->SetActive(bar);
      if (ui->DoneButton) ui->DoneButton->SetActive(!bar);
    }
    co_await NextFrame{};
    const game::ToppingProperties& topping = toppings[static_cast<size_t>(toppingIndex) % toppings.size()];
    shaker->SetTopping(topping);
    while (!shaker->inputEnabled && !shaker->finished) co_await NextFrame{};
    log("shaker in: hold to shake " + topping.name);
    while (!shaker->finished) co_await NextFrame{};
    log("shaken " + std::to_string(shaker->currentToppingCount) + " times");
    // The flow serves the dessert after the stage's interstitial: the gameplay screen goes.
    auto* ui = game::UIController::Instance();
    while (ui && ui->GameplayScreen && ui->GameplayScreen->activeSelf()) co_await NextFrame{};
    log("topped");
  }
};

// Paper of pastel stripes with a white band at the rim.
std::shared_ptr<Texture2D> CupPaper() {
  static MadeAsset texture([] {
    return Texture2D::Create(64, 32, [](int x, int y) {
      if (y > 27) return Color(1, 1, 1, 1);
      return (x / 8) % 2 == 0 ? Color(0.55f, 0.8f, 0.95f, 1) : Color(1, 1, 1, 1);
    });
  });
  return texture.Get();
}

std::shared_ptr<Material> PaperMaterial() {
  auto m = Lit({1, 1, 1, 1});
  m->SetMainTexture(CupPaper());
  return m;
}

// The cup, tagged "Cup", heaped with jelly cubes tagged "CutPiece".
GameObject* Cup(Transform* parent) {
  static MadeAsset paperMade([] { return content::regular::Tapered(0.26f, 0.36f, kCupHeight, 32); });
  static MadeAsset rim([] { return Shapes::Torus(0.36f, 0.02f, 32, 6); });
  static MadeAsset cubeMade([] { return Shapes::Box(Vec3(0.13f)); });
  static MadeAsset filling([] { return Shapes::Disc(0.355f, 32); });
  auto paper = paperMade.Get();  // drawn and collided with
  auto cube = cubeMade.Get();    // every jelly cube's
  GameObject* cups = content::demos::Group("PaperCups", parent);
  GameObject* cup = Part("PaperCup", cups->transform(), paper, PaperMaterial(), {0, kCupHeight / 2, 0});
  cup->tag = "Cup";
  auto* collider = cup->AddComponent<MeshCollider>();
  collider->SetConvex(true);
  collider->SetSharedMesh(paper);
  auto* paperCup = cup->AddComponent<game::PaperCup>();
  // The inside the pieces must stay in at serving, and the stink a poop topping brings on.
  paperCup->boundry = content::levels::Area("Boundry", cup->transform(), Vec3(0), {0.8f, 1.4f, 0.8f});
  GameObject* stink = GameObject::Create("StinkEffects", cup->transform());
  stink->transform()->SetLocalPosition({0, kCupHeight / 2 + 0.1f, 0});
  stink->SetActive(false);
  paperCup->stinkEffects = stink;
  Part("Rim", cup->transform(), rim.Get(), Lit({1, 1, 1, 1}), {0, kCupHeight / 2, 0});
  Part("Filling", cup->transform(), filling.Get(), Lit({0.8f, 0.18f, 0.3f, 1}), {0, kCupHeight / 2 + 0.004f, 0});

  const Color jelly[] = {{0.93f, 0.28f, 0.4f, 1}, {0.98f, 0.4f, 0.5f, 1}, {0.85f, 0.2f, 0.33f, 1}};
  struct Cube {
    Vec3 at;
    float turn;
  };
  std::vector<Cube> cubes;
  for (int i = 0; i < 7; ++i) {
    float a = i * 2 * Mathf::PI / 7;
    cubes.push_back({{0.2f * std::cos(a), kCupHeight + 0.06f, 0.2f * std::sin(a)}, i * 23.0f});
  }
  cubes.push_back({{0, kCupHeight + 0.08f, 0}, 10});
  for (int i = 0; i < 3; ++i) {
    float a = i * 2 * Mathf::PI / 3 + 0.4f;
    cubes.push_back({{0.09f * std::cos(a), kCupHeight + 0.19f, 0.09f * std::sin(a)}, i * 37.0f});
  }
  int n = 0;
  for (const Cube& c : cubes) {
    GameObject* go = Part("JellyCube", cups->transform(), cube, Lit(jelly[n++ % 3]), c.at, {0, c.turn, 0});
    go->tag = "CutPiece";
    go->AddComponent<BoxCollider>()->SetSize(Vec3(0.13f));
  }
  return cups;
}

void Camera_(Transform*) {
  // From behind the cup and above it: the touch input's depth (the camera's z) then lies behind the
  // camera, so the shaker's drag rule follows the finger on screen.
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 3.7f, -2.3f});
  cam->transform()->LookAt(Vec3(0, 0.6f, 0.35f));
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.99f, 0.88f, 0.82f, 1};
  camera->fieldOfView = 42;
  cam->AddComponent<AudioListener>();
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform()->SetEulerAngles({50, 20, 0});
  sun->AddComponent<Light>();
}

void Build(Scene&) {
  content::demos::ToolStage stage = content::demos::BuildToolStage(-1, true);
  game::IngredientLevelManager* level = stage.level;
  Transform* root = stage.root->transform();
  Camera_(root);
  // A press on Done belongs to the button, not to the shaker.
  if (auto* input = game::InputManager::Instance()) input->checkUI = true;

  GameObject* cups = Cup(root);
  level->PaperCups = cups;

  auto* shaker =
      Instantiate(Prefabs::Load("Regular/ToppingShaker"), root)->GetComponent<game::RegularToppingController>();
  shaker->cup = cups->transform()->GetChild(0);
  level->toppingController = shaker;
  shaker->gameObject()->SetActive(false);

  // The Done button of the topping stage, shown by the shaker.
  // Still being built: the controller has not taken its instance yet.
  auto* ui = FindObjectOfType<game::UIController>(true);
  Transform* canvas = ui && ui->progressBar ? ui->progressBar->transform()->parent() : nullptr;
  if (canvas) {
    // The in-level screen, hidden when the flow serves the dessert.
    ui->GameplayScreen = canvas->gameObject();
    Button* done = UI::NewButton("DoneButton", canvas, "DONE", {0, -760}, {360, 140}, {0.35f, 0.78f, 0.45f, 1});
    done->onClick.AddListener(shaker, [shaker] { shaker->Finish(); });
    done->gameObject()->SetActive(false);
    ui->DoneButton = done->gameObject();
  }

  auto* driver = stage.root->AddComponent<ToppingDemoDriver>();
  driver->level = level;
  driver->shaker = shaker;
  driver->toppings = game::CatalogueData::Load<game::ToppingProperties>();
  driver->toppingIndex = Random::Range(0, 1 << 16);
}

const bool registered = [] {
  SceneManager::Register("ToppingDemo", Build);
  return true;
}();

}  // namespace
