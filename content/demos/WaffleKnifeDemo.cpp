// "WaffleKnifeDemo": three waffle pieces on the counter. A blob of spread drops onto each, then
// the knife slides in; pressing lowers it and dragging spreads every blob it passes over. Each
// piece is done at 95 %; when all three are, the knife slides out. Play it with
// data/scripts/waffle_knife_demo.txt.
//
// The shot looks along +z from the player's side at negative z: the knife's drag rule follows
// the finger on a camera there (the touch depth, the camera's z, is then negative).
#include <string>
#include <vector>

#include "content/demos/ToolDemoStage.h"
#include "content/tools/ToolMeshes.h"
#include "content/tools/ToolParts.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Shapes.h"
#include "game/levels/kinds/WaffleLevelManager.h"
#include "game/tools/WaffleKnife.h"
#include "game/tools/WaffleSpread.h"
#include "game/ui/UIController.h"

using namespace engine;
using namespace content::demos;
using content::tools::Lit;
using content::tools::Part;

namespace {

// Changing the count takes more than this line: WafflePiece centres exactly three pieces around x
// = 0, and the boundary box in Build is sized for their row.
constexpr int kPieces = 3;
// Height of the dough's upper face above the counter; blobs, grooves and finished sheets are all
// placed by it.
constexpr float kWaffleTop = 0.12f;
const game::LiquidMaterial kChocolate{{0.42f, 0.24f, 0.14f, 1}, nullptr};

// Plays the waffle level flow's part of the spreading stage.
class WaffleKnifeDemoDriver : public Component {
 public:
  game::WaffleLevelManager* waffle = nullptr;
  Ref<game::WaffleKnife> knife;
  // Both lists are indexed by piece number and must hold kPieces entries in the same order,
  // because Run pairs them with the blobs and the progress values by index.
  std::vector<Ref<Transform>> pieces;
  std::vector<Ref<GameObject>> finished;

  void OnStart() override { StartRoutine(Run()); }

 private:
  Routine Run() {
    DemoLog log("WaffleKnifeDemo");
    std::vector<Ref<game::WaffleSpread>> blobs;
    for (int i = 0; i < kPieces; ++i) {
      GameObject* blob = Instantiate(Prefabs::Load("Tools/WaffleSpread"), pieces[static_cast<size_t>(i)]);
      blob->transform()->SetLocalPosition({0, kWaffleTop, 0});
      auto* spread = blob->GetComponent<game::WaffleSpread>();
      spread->SetSpreadMaterial(kChocolate);
      // Run later looks up this blob's progress under the same number, so index and piece order
      // must match.
      spread->spread->index = i;
      spread->spread->tool = knife->spreadBoxCast;
      blobs.emplace_back(spread);
      // The drops are staggered: with three waits of 0.3 s and the full second after the loop, the
      // knife enters about 1.9 s after the first blob.
      co_await WaitSeconds{0.3f};
    }
    co_await WaitSeconds{1};
    // Build leaves the knife inactive, so it is switched on before its spreading starts.
    knife->gameObject()->SetActive(true);
    knife->StartSpreading();
    log("knife in: press and drag over the blobs");
    std::vector<bool> done(kPieces, false);
    int complete = 0;
    while (complete < kPieces) {
      co_await NextFrame{};
      float total = 0;
      for (int i = 0; i < kPieces; ++i) {
        auto k = static_cast<size_t>(i);
        // The progress list may still be shorter than the piece count; a missing entry counts as
        // nothing spread.
        float p = k < waffle->spreadingProgress.size() ? waffle->spreadingProgress[k] : 0;
        // Progress is a fraction and the threshold a percentage, hence the factor: 0.96 becomes 96
        // and passes a mark of 95. The done flag makes each piece count once.
        if (!done[k] && blobs[k] && p * 100 >= blobs[k]->spread->percentToComplete) {
          done[k] = true;
          ++complete;
          // The partly spread blob is swapped for the ready-made full sheet, which hides the
          // remaining gap.
          blobs[k]->gameObject()->SetActive(false);
          finished[k]->SetActive(true);
          log("piece " + std::to_string(i + 1) + " spread (" + std::to_string(complete) + " of " +
              std::to_string(kPieces) + ")");
        }
        // A finished piece counts as a whole 1, so the bar can reach the end although pieces
        // finish below 100 %. One done, one at 0.5 and one untouched give 1.5 / 3 = 0.5.
        total += done[k] ? 1 : p;
      }
      if (auto* ui = game::UIController::Instance(); ui && ui->progressBar)
        ui->progressBar->UpdateProgress(total / kPieces);
    }
    log("every waffle piece complete");
    // The wait below ends once the knife's object is inactive or gone, so the routine relies on
    // this call leading to that.
    knife->ToggleSpreading(false, true);
    while (knife && knife->gameObject()->activeSelf()) co_await NextFrame{};
    log("knife out");
  }
};

GameObject* WafflePiece(int i, Transform* parent, const std::shared_ptr<Material>& dough,
                        const std::shared_ptr<Material>& groove) {
  GameObject* piece = GameObject::Create("WafflePiece" + std::to_string(i), parent);
  // Pieces 0, 1 and 2 stand at x = -1, 0 and 1; being 0.9 wide, they leave gaps of 0.1.
  piece->transform()->SetPosition({(i - 1) * 1.0f, 0, 0});
  Part("Dough", piece->transform(), Shapes::Box({0.9f, kWaffleTop, 0.9f}), dough, {0, kWaffleTop / 2, 0});
  for (int g = -1; g <= 1; ++g) {
    // Each strip is centred on the top face, so half of its 0.012 thickness shows above the dough.
    Part("Groove", piece->transform(), Shapes::Box({0.9f, 0.012f, 0.04f}), groove, {0, kWaffleTop, g * 0.22f});
    Part("Groove", piece->transform(), Shapes::Box({0.04f, 0.012f, 0.9f}), groove, {g * 0.22f, kWaffleTop, 0});
  }
  return piece;
}

void Build(Scene&) {
  // No level camera and no regular flow: the camera and the waffle level manager are added here
  // instead.
  ToolStage stage = BuildToolStage(-1, false);
  Transform* root = stage.root->transform();
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 3.3f, -3.2f});
  cam->transform()->LookAt(Vec3(0, 0.1f, 0.2f));
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.99f, 0.88f, 0.82f, 1};
  camera->fieldOfView = 62;
  cam->AddComponent<AudioListener>();
  // Light from over the player's shoulder, so the faces toward the camera are lit.
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform()->SetEulerAngles({50, 20, 0});
  sun->AddComponent<Light>();

  auto* waffle = stage.root->AddComponent<game::WaffleLevelManager>();
  auto* driver = stage.root->AddComponent<WaffleKnifeDemoDriver>();
  driver->waffle = waffle;
  auto dough = Lit({0.93f, 0.7f, 0.35f, 1});
  auto groove = Lit({0.78f, 0.52f, 0.22f, 1});
  // One mesh and one material serve all three finished sheets.
  auto sheet = content::tools::FlatteningMound(0.42f, 0.025f, 0.42f, 0.025f, 6, 24).mound;
  auto chocolate = Lit(kChocolate.colour);
  for (int i = 0; i < kPieces; ++i) {
    GameObject* piece = WafflePiece(i, root, dough, groove);
    driver->pieces.emplace_back(piece->transform());
    // Raised 0.002 above the dough so that the two surfaces don't flicker through each other;
    // hidden until Run finds the piece done.
    GameObject* done = Part("FinishedSpread", piece->transform(), sheet, chocolate, {0, kWaffleTop + 0.002f, 0},
                            Vec3(0), {1.02f, 1, 1.02f});
    done->SetActive(false);
    driver->finished.emplace_back(done);
  }

  GameObject* boundary = GameObject::Create("WaffleBoundry", root);
  boundary->layer = 2;  // Ignore Raycast
  boundary->transform()->SetPosition({0, 0.3f, 0});
  auto* box = boundary->AddComponent<BoxCollider>();
  // The pieces span 2.9 by 0.9, so the box leaves 0.05 on every side; it reaches from y = 0 to
  // 0.6, and the knife's start at 0.45 lies within it.
  box->SetSize({3.0f, 0.6f, 1.0f});
  box->SetTrigger(true);

  // Handle toward the player.
  GameObject* knifeObject =
      Instantiate(Prefabs::Load("Tools/WaffleKnife"), Vec3(0, 0.45f, -0.2f), Euler(0, 180, 0), root);
  auto* knife = knifeObject->GetComponent<game::WaffleKnife>();
  knife->boundry = box;
  knifeObject->SetActive(false);
  driver->knife = knife;
}

const bool registered = [] {
  SceneManager::Register("WaffleKnifeDemo", Build);
  return true;
}();

}  // namespace
