#include "game/levels/regular/IngredientLevelManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <type_traits>

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/CameraManager.h"
#include "game/core/CustomerManager.h"
#include "game/core/EffectController.h"
#include "game/core/HandController.h"
#include "game/core/HapticFeedbackController.h"
#include "game/core/InputManager.h"
#include "game/core/LevelManager.h"
#include "game/core/PhysicsManager.h"
#include "game/core/PlayerData.h"
#include "game/core/SNPInterstitials.h"
#include "game/core/SoundManager.h"
#include "game/levels/regular/BananaPeeling.h"
#include "game/levels/regular/BottleController.h"
#include "game/levels/regular/CakeCutting.h"
#include "game/levels/regular/ChocolateOpening.h"
#include "game/levels/regular/ChocolateSmash.h"
#include "game/levels/regular/CookieOpening.h"
#include "game/levels/regular/DoritoOpening.h"
#include "game/levels/regular/HotDogOpening.h"
#include "game/levels/regular/HotPepperSpawning.h"
#include "game/levels/regular/IngredientLiquidMix.h"
#include "game/levels/regular/JellyCubeRb.h"
#include "game/levels/regular/JellyPeeling.h"
#include "game/levels/regular/JellyRolling.h"
#include "game/levels/regular/MnMOpening.h"
#include "game/levels/regular/PaperCup.h"
#include "game/levels/regular/PizzaOpening.h"
#include "game/levels/regular/PoopSpawning.h"
#include "game/levels/regular/RegularToppingController.h"
#include "game/levels/regular/ScoopController.h"
#include "game/levels/regular/SmashedJellyPiece.h"
#include "game/levels/regular/StageBar.h"
#include "game/levels/regular/WatermelonSlicing.h"
#include "game/tools/MeshMorphing.h"
#include "game/tools/ShapeCutter.h"
#include "game/tools/ShapesMorphers.h"
#include "game/tools/SpatulaManager.h"
#include "game/tools/SpatulaSmashing.h"
#include "game/ui/UIController.h"

namespace game {

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

namespace {

constexpr const char* kStepName = "new";
constexpr int kStages = 5;  // stage dots of a regular level
constexpr int kIngredientLayer = 8, kSoftPieceLayer = 9, kSmashedBitLayer = 12;

UIController* UI() { return UIController::Instance(); }
ProgressBar* Bar() { return stage_bar::Get(); }
void SetBar(float fill) { stage_bar::Set(fill); }
void ResetBar() { stage_bar::Reset(); }

void PlayEffect(const char* name) {
  if (EffectController* fx = EffectController::Instance()) fx->SetPositionAndPlay(name, Vec3(0));
}

void Camera(int index) {
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(index);
}

void ResetGravity() {
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->ResetGravity();
}

void MultiplyGravity(float factor) {
  if (PhysicsManager* physics = PhysicsManager::Instance()) physics->MultiplyGravity(factor);
}

// The greeting and the stage dot of a stage end.
void GreetAndDot() {
  if (UIController* ui = UI()) {
    ui->ShowGreetText();
    ui->CompleteStage();
  }
}

void Hide(const engine::Ref<GameObject>& go) {
  if (go) go->SetActive(false);
}

void Show(const engine::Ref<GameObject>& go) {
  if (go) go->SetActive(true);
}

// Swipe mode off and a fresh touch.
void QuietInput() {
  if (InputManager* input = InputManager::Instance()) {
    input->IsSwiping = false;
    input->Reset();
  }
}

MeshMorphing* FirstMorpher(const GameObject* go) {
  return go ? go->GetComponentInChildren<MeshMorphing>(true) : nullptr;
}

// Where on the board the smashing rig brings its blades: it keeps them a metre in from the work
// area's far x side and three quarters of a metre in from either z end. Unbounded without an area.
struct Reach {
  engine::Vec2 min{-1e9f}, max{1e9f};  // x and z
  Vec3 Within(Vec3 at) const {
    at.x = engine::Mathf::Clamp(at.x, min.x, max.x);
    at.z = engine::Mathf::Clamp(at.z, min.y, max.y);
    return at;
  }
};

Reach ReachOf(const engine::Collider* area) {
  if (!area) return {};
  const engine::Bounds b = area->bounds();
  return {{b.min().x, b.min().z + 0.75f}, {b.max().x - 1, b.max().z - 0.75f}};
}

// The lowest point of what a piece collides with, else of what it shows; `fallback` without either.
float LowestPoint(const GameObject* piece, float fallback) {
  if (auto* collider = piece->GetComponentInChildren<engine::Collider>()) return collider->bounds().min().y;
  if (auto* r = piece->GetComponentInChildren<engine::Renderer>(true)) return r->bounds().min().y;
  return fallback;
}

// Puts a piece at `at` along the board with its lowest point on the board's top.
void LayOnBoard(GameObject* piece, Vec3 at, float board) {
  at.y = board;
  piece->transform()->SetPosition(at);
  const float lowest = LowestPoint(piece, board);
  piece->transform()->SetPosition({at.x, board + std::max(board - lowest, 0.0f), at.z});
}

// A piece that left the board before pouring (a dropped pepper that rolled off its edge) lies under
// it, below the blades: a copy made there would fall for ever and the smashing could never end. It
// is laid back on the board instead, for the parting below to bring within reach. Pieces on the
// board have their middles above its top.
void BackOnBoard(const std::vector<GameObject*>& copies, const engine::Collider* area) {
  if (!area) return;
  constexpr float kUnder = 0.1f;
  const float board = area->bounds().min().y;
  for (GameObject* c : copies)
    if (c->transform()->position().y < board - kUnder) LayOnBoard(c, c->transform()->position(), board);
}

// A soft copy is held still and does not fall: laid where its opened piece lay on another, it
// would hang in the air over the blades. It is set down with its lowest point on the board: a
// copy whose shape hangs below its origin (a scoop's, about the ball's middle) would otherwise
// sink into the board and show as a disc.
void SetDown(const std::vector<GameObject*>& copies, const engine::Collider* area) {
  if (!area) return;
  const float board = area->bounds().min().y;
  for (GameObject* c : copies) {
    auto* body = c->GetComponent<engine::Rigidbody>();
    if (!body || body->useGravity()) continue;
    const Vec3 at = c->transform()->position();
    c->transform()->SetPosition({at.x, at.y + board - LowestPoint(c, at.y), at.z});
  }
}

// The opened pieces lie where they fell, often against or on one another, and a smash piece is
// bigger than the piece it replaces: copies spawned inside one another are thrown apart by the
// physics, off the board. Each copy is moved along the board, away from the others, on the axis
// that parts them soonest, until no two footprints overlap; none leaves the blades' reach (what
// one cannot move, the other does).
void SpreadApart(const std::vector<GameObject*>& copies, const Reach& reach) {
  std::vector<engine::Vec2> half;  // half the footprint, x and z
  for (GameObject* c : copies) {
    // What collides: the piece's own collider, else what it shows.
    Vec3 size(0);
    if (auto* collider = c->GetComponent<engine::Collider>())
      size = collider->bounds().size();
    else if (auto* r = c->GetComponentInChildren<engine::Renderer>(true))
      size = r->bounds().size();
    half.emplace_back(0.5f * size.x, 0.5f * size.z);
    c->transform()->SetPosition(reach.Within(c->transform()->position()));
  }
  constexpr float kGap = 0.02f;
  for (int round = 0; round < 32; ++round) {
    bool moved = false;
    for (size_t i = 0; i < copies.size(); ++i)
      for (size_t j = i + 1; j < copies.size(); ++j) {
        Vec3 a = copies[i]->transform()->position(), b = copies[j]->transform()->position();
        const engine::Vec2 d(b.x - a.x, b.z - a.z);
        const engine::Vec2 overlap = half[i] + half[j] + engine::Vec2(kGap) - glm::abs(d);
        if (overlap.x <= 0 || overlap.y <= 0) continue;
        // Coincident pieces part toward +x / +z, so the result is repeatable.
        Vec3 push(0);
        if (overlap.x < overlap.y)
          push.x = (d.x < 0 ? -0.5f : 0.5f) * overlap.x;
        else
          push.z = (d.y < 0 ? -0.5f : 0.5f) * overlap.y;
        const Vec3 na = reach.Within(a - push);
        const Vec3 shortfall = (a - push) - na;
        copies[i]->transform()->SetPosition(na);
        copies[j]->transform()->SetPosition(reach.Within(b + push - shortfall));
        moved = true;
      }
    if (!moved) return;
  }
}

}  // namespace

void IngredientLevelManager::OnCreated() { AssignInstance(this); }

Transform* IngredientLevelManager::Parent() const { return transform()->parent(); }

// ---- Start

void IngredientLevelManager::Init() { StartRoutine(WaitToStart()); }

engine::Routine IngredientLevelManager::WaitToStart() {
  co_await engine::WaitSeconds{0.1f};
  hasStarted = true;
}

void IngredientLevelManager::OnStart() {
  currentLevelState = LevelStates::NONE;
  engine::Physics::IgnoreLayerCollision(kSoftPieceLayer, kSoftPieceLayer);
  engine::Physics::IgnoreLayerCollision(kIngredientLayer, kSmashedBitLayer, false);
  if (InputManager* input = InputManager::Instance()) input->isRotated = ingredientType != IngredientType::Scoop;
  if (UIController* ui = UI()) ui->SetStageProgress(kStages);
  if (ProgressBar* bar = Bar()) bar->gameObject()->SetActive(true);
  ResetGravity();
  StartStep("regular_ingredient");
  ingredientEffects.clear();
}

void IngredientLevelManager::UpdateJellyStates() {
  if (!hasStarted) return;
  if (currentLevelState == LevelStates::NONE && ingredientType != IngredientType::Scoop) StartOpening();
  if ((currentLevelState == LevelStates::SCRAPPING || currentLevelState == LevelStates::SERVING) && SpatulaManager)
    SpatulaManager->OnUpdate();
  if (currentLevelState == LevelStates::POURING || currentLevelState == LevelStates::SMASHING) ReturnStrayPieces();
}

void IngredientLevelManager::StartScoopingStage(ScoopProperties record) {
  scoopSmashedTexture = record.smashingTexture;
  scoopPileTexture = record.pilingTexture;
  auto* scoop = OpeningStage ? OpeningStage->GetComponent<ScoopController>() : nullptr;
  if (!scoop) {
    engine::Log::Error("IngredientLevelManager: the opening stage carries no scoop stage for '" + record.name + "'");
    return;
  }
  scoop->StartStage(record);
}

namespace {

// Starts the opening component T on the stage: its StartStage is a routine hosted on the flow,
// or a plain call. False when the stage does not carry one.
template <class T>
bool StartOpeningOf(GameObject* stage, engine::Component* flow) {
  T* opening = stage ? stage->GetComponent<T>() : nullptr;
  if (!opening) return false;
  if constexpr (std::is_same_v<decltype(opening->StartStage()), engine::Routine>)
    flow->StartRoutine(opening->StartStage());
  else
    opening->StartStage();
  return true;
}

struct Opening {
  IngredientType type;
  const char* component;
  bool (*start)(GameObject*, engine::Component*);
};

// The opening of each ingredient type; the pizza's serves the donut too.
constexpr Opening kOpenings[] = {
    {IngredientType::Jelly, "JellyPeeling", StartOpeningOf<JellyPeeling>},
    {IngredientType::Watermelon, "WatermelonSlicing", StartOpeningOf<WatermelonSlicing>},
    {IngredientType::Banana, "BananaPeeling", StartOpeningOf<BananaPeeling>},
    {IngredientType::MNM, "MnMOpening", StartOpeningOf<MnMOpening>},
    {IngredientType::Cookie, "CookieOpening", StartOpeningOf<CookieOpening>},
    {IngredientType::Doritos, "DoritoOpening", StartOpeningOf<DoritoOpening>},
    {IngredientType::HotDog, "HotDogOpening", StartOpeningOf<HotDogOpening>},
    {IngredientType::Cake, "CakeCutting", StartOpeningOf<CakeCutting>},
    {IngredientType::Poop, "PoopSpawning", StartOpeningOf<PoopSpawning>},
    {IngredientType::Donut, "PizzaOpening", StartOpeningOf<PizzaOpening>},
    {IngredientType::Pizza, "PizzaOpening", StartOpeningOf<PizzaOpening>},
    {IngredientType::Chocolate, "ChocolateOpening", StartOpeningOf<ChocolateOpening>},
    {IngredientType::HotPepper, "HotPepperSpawning", StartOpeningOf<HotPepperSpawning>},
};

}  // namespace

void IngredientLevelManager::StartOpening() {
  currentLevelState = LevelStates::OPENING;
  // None opens nothing; a scoop level's stage is started by the flavour pick.
  for (const Opening& o : kOpenings) {
    if (o.type != ingredientType) continue;
    if (!o.start(OpeningStage.get(), this))
      engine::Log::Error(std::string("IngredientLevelManager: the opening stage carries no ") + o.component +
                         "; the level cannot open its ingredient");
    return;
  }
}

// ---- Pouring

void IngredientLevelManager::StartPouringStage() {
  // The opening's continue callback starts pouring once; a second call would swap the pieces again.
  if (currentLevelState != LevelStates::NONE && currentLevelState != LevelStates::OPENING) {
    engine::Log::Warning("IngredientLevelManager: pouring asked for again; ignored");
    return;
  }
  Camera(8);
  if (UIController* ui = UI()) ui->SetLiquidPanel();
  ReplaceIngredientPieces();
  currentLevelState = LevelStates::POURING;
  StartStep("regular_pour");
}

engine::Routine IngredientLevelManager::SetPouringStage(int liquidIndex) {
  if (!SetLiquidProperties(liquidIndex)) co_return;
  BottleController* bottle = PouringStage ? PouringStage->GetComponentInChildren<BottleController>(true) : nullptr;
  if (!bottle) {
    engine::Log::Error("IngredientLevelManager: the pouring stage has no bottle");
    co_return;
  }
  engine::Ref<BottleController> held = bottle;
  co_await bottle->MoveHandToBottle();
  if (held) held->StartStage();
}

bool IngredientLevelManager::SetLiquidProperties(int liquidIndex) {
  LiquidManager* liquids = LiquidManager::Instance();
  if (!liquids || liquidIndex < 0 || liquidIndex >= static_cast<int>(liquids->liquidProperties.size())) {
    engine::Log::Error("IngredientLevelManager: no liquid " + std::to_string(liquidIndex) + " to pour");
    return false;
  }
  liquidProperties = liquids->liquidProperties[static_cast<size_t>(liquidIndex)];
  if (auto* puddle = liquidOnGround ? liquidOnGround->GetComponent<engine::Renderer>() : nullptr) {
    liquidMixMaterial = puddle->material();
    liquidMixMaterial->SetMainTexture(liquidProperties.liquidMixMaterial.texture);
    liquidMixMaterial->SetColor(liquidProperties.liquidMixMaterial.colour);
  }
  liquidStartColour = liquidProperties.liquidStartColour;
  liquidEndColour = liquidProperties.liquidEndColour;
  smashedJellyMaterialProperties = liquidProperties.smashingMaterial;
  pilingMaterialProperties = liquidProperties.pilingMaterial;
  pilingStartColour = liquidProperties.pilingStartColour;
  pilingEndColour = liquidProperties.pilingEndColour;
  // A banana's pieces are the halves of its fruits: every second one carries the tint above it.
  const bool banana = ingredientType == IngredientType::Banana;
  for (size_t i = 0; i < IngredientPieces.size(); i += banana ? 2 : 1) {
    GameObject* piece = IngredientPieces[i].get();
    if (!piece) continue;
    auto* mix = banana ? piece->GetComponentInParent<IngredientLiquidMix>()
                       : piece->GetComponentInChildren<IngredientLiquidMix>(true);
    if (mix) mix->SetIngredientMixProperties(liquidProperties);
  }
  if (BottleController* bottle = PouringStage ? PouringStage->GetComponentInChildren<BottleController>(true) : nullptr)
    bottle->SetLiquid(liquidProperties);
  return true;
}

void IngredientLevelManager::SetLiquidSpeed(float speed) {
  if (liquidMixMaterial) liquidMixMaterial->SetFloat("_Speed", speed);
}

void IngredientLevelManager::CompletePouringStage() {
  CompleteStep("regular_pour");
  engine::Time::SetTimeScale(0);
  SNPInterstitials::Show("post_syrup_pour_regular", this, [this] {
    engine::Time::SetTimeScale(1);
    StartRoutine(StartSmashingStage());
  });
}

// ---- Smashing

bool IngredientLevelManager::IsHard(IngredientType type) {
  switch (type) {
    case IngredientType::MNM:
    case IngredientType::Cookie:
    case IngredientType::Doritos:
    case IngredientType::Chocolate:
    case IngredientType::HotPepper: return true;
    default: return false;
  }
}

void IngredientLevelManager::ReplaceIngredientPieces() {
  if (!SmashPrefab) {
    engine::Log::Error("IngredientLevelManager: no smash piece template; the opened pieces stay");
    return;
  }
  const IngredientType t = ingredientType;
  const bool templatePosition = t == IngredientType::Watermelon || t == IngredientType::Banana ||
                                t == IngredientType::Donut || t == IngredientType::Pizza;
  const bool pieceRotation = t == IngredientType::MNM || t == IngredientType::Cookie || t == IngredientType::Doritos ||
                             t == IngredientType::HotDog || t == IngredientType::Cake || t == IngredientType::Poop ||
                             t == IngredientType::Chocolate || t == IngredientType::HotPepper;
  std::vector<GameObject*> placed;
  for (auto& entry : IngredientPieces) {
    GameObject* old = entry.get();
    if (!old) continue;
    // Spawned at the template's own pose under the flow's parent, then moved where the piece was.
    GameObject* copy = engine::PoolManager::Spawn(SmashPrefab, Parent());
    if (!copy) continue;
    Transform* ct = copy->transform();
    if (!templatePosition) {
      Vec3 position = old->transform()->position();
      if (t == IngredientType::Jelly) position.y = kJellyCopyHeight;
      ct->SetPosition(position);
    }
    if (pieceRotation) ct->SetRotation(old->transform()->rotation());
    if (t == IngredientType::Chocolate) {
      Vec3 e = engine::EulerAngles(ct->rotation());
      ct->SetRotation(engine::Euler(e.x + 180, e.y, e.z));
    }
    if (t == IngredientType::MNM || t == IngredientType::Doritos) {
      if (SmashedJellyPieces) copy->transform()->SetParent(SmashedJellyPieces->transform());
      if (t == IngredientType::MNM) {
        auto* oldRenderer = old->GetComponentInChildren<engine::Renderer>();
        Transform* second = copy->transform()->GetChild(1);
        if (oldRenderer && oldRenderer->sharedMaterial() && second)
          for (auto* r : second->gameObject()->GetComponentsInChildren<engine::Renderer>(true))
            r->material()->SetColor(oldRenderer->sharedMaterial()->color());
      }
    } else if (t == IngredientType::Scoop) {
      auto* oldRenderer = old->GetComponentInChildren<engine::Renderer>();
      auto* newRenderer = copy->GetComponentInChildren<engine::Renderer>();
      if (oldRenderer && newRenderer && oldRenderer->sharedMaterial()) {
        auto m = newRenderer->material();
        const engine::Color flavour = oldRenderer->sharedMaterial()->color();
        const auto texture = oldRenderer->sharedMaterial()->mainTexture();
        m->SetColor(flavour);
        m->SetMainTexture(texture);
        // A soak-in material shows the poured liquid in its main colour, over the piece's own: the
        // flavour goes under it too, or the liquid's pick leaves a white scoop.
        if (m->HasProperty("_BaseColor")) {
          m->SetColor("_BaseColor", flavour);
          m->SetTexture("_BaseTex", texture);
        }
      }
      copy->transform()->SetLocalScale(old->transform()->localScale());
    }
    entry = copy;
    if (!templatePosition) placed.push_back(copy);
    // Opened pieces that no pool made (a template's own) go the same way.
    if (engine::PoolManager::IsSpawned(old))
      engine::PoolManager::Despawn(old);
    else
      engine::Destroy(old);
  }
  BackOnBoard(placed, boundry.get());
  SetDown(placed, boundry.get());
  SpreadApart(placed, ReachOf(boundry.get()));
  switch (t) {
    case IngredientType::Watermelon:
    case IngredientType::Banana:
    case IngredientType::Donut:
    case IngredientType::Pizza:
      MultiplyGravity(2);
      InitSmashingPieces();
      break;
    case IngredientType::HotDog:
    case IngredientType::Cake:
    case IngredientType::Poop: MultiplyGravity(2); break;
    case IngredientType::Chocolate:
      MultiplyGravity(10);
      InitChocolateSmashingPieces();
      break;
    default: break;
  }
}

namespace {

// A broken piece is done with; a piece with nothing to break or morph is still to smash.
bool StillToSmash(const GameObject* piece) {
  if (auto* hard = piece->GetComponentInChildren<ChocolateSmash>(true)) return !hard->finished;
  if (auto* soft = FirstMorpher(piece)) return !soft->finished;
  return true;
}

}  // namespace

// A piece knocked away while pouring or smashing (shards no longer strike whole pieces, but a
// blade's edge still may) lies out of the blades' reach, and the smashing could never end: while
// it is still to smash, it is put back on the board at the edge of the reach, at rest. The
// blades' width reaches a little past where the rig can take their middles.
void IngredientLevelManager::ReturnStrayPieces() {
  if (!boundry) return;
  constexpr float kFallen = 1;     // this far under the board's top, a piece is off the counter
  constexpr float kBeyond = 0.3f;  // this far past the reach along the board, no blade touches it
  const float board = boundry->bounds().min().y;
  const Reach reach = ReachOf(boundry.get());
  for (auto& entry : IngredientPieces) {
    GameObject* piece = entry.get();
    if (!piece || !piece->activeInHierarchy()) continue;
    const Vec3 at = piece->transform()->position();
    const Vec3 within = reach.Within(at);
    const bool fallen = at.y < board - kFallen;
    const bool away = glm::distance(engine::Vec2(at.x, at.z), engine::Vec2(within.x, within.z)) > kBeyond;
    // Where it lies first: that is a few sums, the smash state a search of its subtree.
    if ((!fallen && !away) || !StillToSmash(piece)) continue;
    if (auto* body = piece->GetComponent<engine::Rigidbody>()) {
      body->SetVelocity(Vec3(0));
      body->SetAngularVelocity(Vec3(0));
    }
    LayOnBoard(piece, within, board);
    engine::Log::Warning("IngredientLevelManager: '" + piece->name +
                         "' was knocked out of the blades' reach; put back");
  }
}

void IngredientLevelManager::InitSmashingPieces() {
  GameObject* first = IngredientPieces.empty() ? nullptr : IngredientPieces.front().get();
  IngredientPieces.clear();
  if (!first) return;
  for (MeshMorphing* m : first->GetComponentsInChildren<MeshMorphing>(true))
    IngredientPieces.emplace_back(m->gameObject());
}

void IngredientLevelManager::InitChocolateSmashingPieces() {
  std::vector<engine::Ref<GameObject>> copies = std::move(IngredientPieces);
  IngredientPieces.clear();
  for (auto& copy : copies)
    if (copy)
      for (ChocolateSmash* s : copy->GetComponentsInChildren<ChocolateSmash>(true))
        IngredientPieces.emplace_back(s->gameObject());
}

engine::Routine IngredientLevelManager::StartSmashingStage() {
  if (HandController* hands = HandController::Instance()) hands->ResetHandPositions(false);
  if (SpatulaManager) co_await SpatulaManager->MoveHandsToSpatulasSmashing();
  TotalJellyPrefabs = SmashedJellyPieces ? SmashedJellyPieces->transform()->childCount() : 0;
  ResetBar();
  QuietInput();
  Hide(PouringStage);
  InitSmashing();
  currentLevelState = LevelStates::SMASHING;
  StartStep("regular_smash");
}

void IngredientLevelManager::InitSmashing() {
  if (InputManager* input = InputManager::Instance()) input->IsSwiping = false;
  if (ingredientType == IngredientType::HotDog || ingredientType == IngredientType::Cake)
    for (auto& piece : IngredientPieces)
      if (auto* body = piece ? piece->GetComponentInChildren<engine::Rigidbody>(true) : nullptr)
        body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  if (!SpatulaManager) {
    engine::Log::Error("IngredientLevelManager: no spatula rig to smash with");
    return;
  }
  // A shard or bit is swept along by the blades at their speed: striking a piece still whole it
  // would throw that piece across the board or off it. While smashing, the loose bits pass
  // through the whole pieces.
  engine::Physics::IgnoreLayerCollision(kIngredientLayer, kSmashedBitLayer);
  if (auto* smashing = SpatulaManager->GetComponent<SpatulaSmashing>()) smashing->SetEnabled(true);
  SpatulaManager->state = SpatulaState::SPATULA_SMASH;
}

void IngredientLevelManager::UpdateSmashedJellies() {
  if (SmashedJelliesCounter == TotalJellyPrefabs || ingredientType == IngredientType::MNM) return;
  SmashedJelliestimer += engine::Time::deltaTime();
  if (SmashedJelliestimer < 2) return;
  Transform* holder = SmashedJellyPieces ? SmashedJellyPieces->transform()->GetChild(0) : nullptr;
  if (Transform* crumb = holder ? holder->GetChild(SmashedJelliesCounter) : nullptr)
    engine::Destroy(crumb->gameObject());
  SmashedJelliestimer = 0;
  ++SmashedJelliesCounter;
}

void IngredientLevelManager::CheckSmashingFinished() {
  if (IsHard(ingredientType) || currentLevelState != LevelStates::SMASHING) return;
  UpdateSmashingProgress();
}

void IngredientLevelManager::UpdateSmashingProgress() {
  float sum = 0;
  int count = 0;
  bool allFinished = true;
  for (auto& piece : IngredientPieces) {
    MeshMorphing* m = FirstMorpher(piece.get());
    if (!m) continue;  // nothing to smash on this one
    sum += m->currentProgress;
    ++count;
    allFinished = allFinished && m->finished;
  }
  if (count == 0) {
    // Nothing can be smashed: the stage would never end, so it ends now.
    if (!noMorpherLogged_)
      engine::Log::Error("IngredientLevelManager: no smash piece has a mesh morpher; smashing ends at once");
    noMorpherLogged_ = true;
    SetBar(1);
    CompleteSmashingStage();
    return;
  }
  SetBar(sum / static_cast<float>(count));
  if (allFinished) CompleteSmashingStage();
}

double IngredientLevelManager::SmashTarget(int maxHits) const {
  double base = 1;
  switch (ingredientType) {
    case IngredientType::MNM: {
      auto* opening = OpeningStage ? OpeningStage->GetComponent<MnMOpening>() : nullptr;
      base = opening ? opening->chocolatesToSpawn / 1.5 : 0;
      break;
    }
    case IngredientType::Doritos: {
      auto* opening = OpeningStage ? OpeningStage->GetComponent<DoritoOpening>() : nullptr;
      base = opening ? opening->doritosToSpawn / 1.5 : 0;
      break;
    }
    case IngredientType::Cookie:
    case IngredientType::HotPepper: base = static_cast<double>(IngredientPieces.size()); break;
    case IngredientType::Chocolate: base = static_cast<double>(IngredientPieces.size()) * 0.8; break;
    default: break;
  }
  return base * maxHits;
}

void IngredientLevelManager::UpdateSmashingPiecesProgress(int maxHits) {
  // Hits count only while smashing: a late one must not end the stage a second time.
  if (currentLevelState != LevelStates::SMASHING) return;
  ++smashHits;
  const double target = SmashTarget(maxHits);
  const int needed = static_cast<int>(target);
  if (needed <= 0) {
    engine::Log::Error("IngredientLevelManager: the smashing target is " + std::to_string(target) +
                       " hits; smashing ends at this hit");
    SetBar(1);
  } else {
    SetBar(static_cast<float>(smashHits / target));
  }
  if (smashHits >= needed) {
    DisableSmash();
    CompleteSmashingStage();
  }
}

void IngredientLevelManager::DisableSmash() {
  for (auto& piece : IngredientPieces)
    if (auto* smash = piece ? piece->GetComponent<ChocolateSmash>() : nullptr) smash->finished = true;
}

void IngredientLevelManager::CompleteSmashingStage() {
  if (currentLevelState != LevelStates::SMASHING) return;
  CompleteStep("regular_smash");
  if (ProgressBar* bar = Bar()) {
    bar->UpdateProgress(1);
    if (bar->BarText) bar->BarText->text = "100/100";
  }
  PlayEffect("Stage");
  GreetAndDot();
  if (UIController* ui = UI()) ui->DisableTutorial(false);
  ResetBar();
  ResetGravity();
  engine::Physics::IgnoreLayerCollision(kIngredientLayer, kSmashedBitLayer, false);
  currentLevelState = LevelStates::PILING;
  engine::Time::SetTimeScale(0);
  SNPInterstitials::Show("post_smashing_regular", this, [this] {
    engine::Time::SetTimeScale(1);
    StartRoutine(StartPilingStage());
  });
}

void IngredientLevelManager::ChangeLiquidColour() {
  liquidTime += engine::Time::deltaTime() / 3;
  if (!liquidMixMaterial) return;
  liquidMixMaterial->SetFloat("_Speed", liquidSpeedWhileSmashing);
  liquidMixMaterial->SetColor(engine::Lerp(liquidStartColour, liquidEndColour, liquidTime));
  if (auto* puddle = liquidOnGround ? liquidOnGround->GetComponent<engine::Renderer>() : nullptr)
    puddle->SetMaterial(liquidMixMaterial);
}

// ---- Piling

engine::Routine IngredientLevelManager::StartPilingStage() {
  if (SpatulaManager) co_await SpatulaManager->ChangeToPileState();
  Transform* parent = Parent();
  for (auto& piece : IngredientPieces) {
    if (!piece) continue;
    GameObject* effect = nullptr;
    if (ingredientType == IngredientType::Poop) {
      Transform* first = piece->transform()->GetChild(0);
      effect = first ? first->gameObject() : nullptr;
    } else if (ingredientType == IngredientType::HotPepper) {
      auto* particles = piece->GetComponentInChildren<engine::ParticleSystem>(true);
      effect = particles ? particles->gameObject() : nullptr;
    }
    if (!effect) continue;
    effect->transform()->SetParent(parent);
    ingredientEffects.emplace_back(effect);
  }
  SetPilingMaterial(JellyPile.get());
  Show(JellyPile);
  if (liquidOnGround) {
    if (auto* collider = liquidOnGround->GetComponent<engine::MeshCollider>()) {
      collider->SetTrigger(false);
      collider->SetConvex(false);
    }
    if (auto* pile = liquidOnGround->GetComponent<PileShapesMorpher>()) pile->SetEnabled(true);
  }
  for (auto& piece : IngredientPieces) Hide(piece);
  Hide(FinalSmashedJellies);
  SortSmashedJellyPieces();
}

void IngredientLevelManager::SortSmashedJellyPieces() {
  smashedJelliesGroup1.clear();
  smashedJelliesGroup2.clear();
  smashedJelliesGroup3.clear();
  smashedJelliesGroup4.clear();
  engine::Physics::IgnoreLayerCollision(kSmashedBitLayer, kSmashedBitLayer);
  if (!SmashedJellyPieces) return;
  for (Transform* child : SmashedJellyPieces->transform()->children()) {
    if (auto* collider = child->GetComponent<engine::Collider>()) collider->SetEnabled(false);
    if (auto* body = child->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
    Vec3 p = child->position();
    if (p.x >= 0 && p.z <= 0)
      smashedJelliesGroup1.emplace_back(child);
    else if (p.x <= 0 && p.z <= 0)
      smashedJelliesGroup2.emplace_back(child);
    else if (p.x <= 0 && p.z >= 0)
      smashedJelliesGroup3.emplace_back(child);
    else
      smashedJelliesGroup4.emplace_back(child);
  }
}

engine::Routine IngredientLevelManager::MoveSmashedJellyPieces() {
  const std::vector<engine::Ref<Transform>>* groups[] = {&smashedJelliesGroup1, &smashedJelliesGroup2,
                                                         &smashedJelliesGroup3, &smashedJelliesGroup4};
  for (int g = 0; g < 4; ++g) {
    const float time = g == 0 ? 0.75f : 0.5f;
    for (const auto& member : *groups[g]) {
      if (!member || !member->gameObject()->activeInHierarchy()) continue;
      if (auto* piece = member->GetComponent<SmashedJellyPiece>())
        piece->MoveToPile(time);
      else
        member->gameObject()->SetActive(false);  // nothing to slide it: it just goes
    }
    co_await engine::WaitSeconds{time};
  }
  Hide(SmashedJellyPieces);
}

void IngredientLevelManager::SetPilingMaterial(GameObject* target) {
  auto* renderer = target ? target->GetComponent<engine::Renderer>() : nullptr;
  if (!renderer) return;
  std::vector<std::shared_ptr<engine::Material>> materials = renderer->materials();
  const bool scoop = ingredientType == IngredientType::Scoop;
  for (size_t i = 0; i < materials.size() && i < pilingMaterialProperties.size(); ++i) {
    const LiquidMaterial& entry = pilingMaterialProperties[i];
    if (scoop && i == 0)
      materials[i]->SetMainTexture(scoopPileTexture);
    else
      materials[i]->SetMainTexture(entry.texture);
    materials[i]->SetColor(entry.colour);
  }
  renderer->SetMaterials(std::move(materials));
}

// ---- Spreading

void IngredientLevelManager::SetSpreadingState() {
  Camera(9);
  ResetBar();
  QuietInput();
  PlayEffect("Stage");
  if (SpatulaManager) SpatulaManager->StopPilingSound();
  currentLevelState = LevelStates::SPREADING;
  Hide(JellyPile);
  Hide(liquidOnGround);
  SetPilingMaterial(IngredientSpread.get());
  SetPilingMaterial(IngredientSpreadComplete.get());
  Show(IngredientSpread);
  if (boundry)
    for (engine::Collider* c : boundry->gameObject()->GetComponentsInChildren<engine::Collider>(true))
      c->SetTrigger(true);
  StartStep("regular_spread");
}

void IngredientLevelManager::UpdateSpreadingProgress(float percent) {
  if (currentLevelState != LevelStates::SPREADING) return;
  SetBar(percent);
  if (spreadingPercentToComplete > percent * 100) return;
  SetBar(1);
  StartRoutine(CompleteSpreading());
}

engine::Routine IngredientLevelManager::CompleteSpreading() {
  currentLevelState = LevelStates::CUTTING;
  Hide(IngredientSpread);
  Show(IngredientSpreadComplete);
  if (SpatulaManager) co_await SpatulaManager->CompleteSpreadState();
  PlayEffect("Freeze");
  engine::Ref<GameObject> freeze;
  if (SoundManager* sounds = SoundManager::Instance()) freeze = sounds->PlaySound(SoundType::Freeze, Parent());
  co_await engine::WaitSeconds{2};
  if (freeze) {
    if (auto* source = freeze->GetComponent<engine::AudioSource>()) source->Stop();
    engine::PoolManager::Despawn(freeze.get());
  }
  if (EffectController* fx = EffectController::Instance()) fx->DisableEffect("Freeze");
  CompleteStep("regular_spread");
  PlayEffect("Stage");
  GreetAndDot();
  Camera(10);
  engine::Time::SetTimeScale(0);
  SNPInterstitials::Show("post_spreading_regular", this, [] {
    engine::Time::SetTimeScale(1);
    if (UIController* ui = UI()) ui->SetCutTypePanel();
  });
}

// ---- Cutting, rolling and scraping

void IngredientLevelManager::StartCuttingStage(int cutType) {
  const auto type = static_cast<CutType>(cutType);
  if (type == CutType::Roll) {
    StartRoll();
    StartStep("regular_roll");
    return;
  }
  StartStep("regular_cut");
  const engine::Prefab* cutter = nullptr;
  switch (type) {
    case CutType::Grid: cutter = GridCut; break;
    case CutType::Star: cutter = StarCut; break;
    case CutType::Poop: cutter = PoopCut; break;
    case CutType::Flower: cutter = FlowerCut; break;
    case CutType::Heart: cutter = HeartCut; break;
    case CutType::Diamond: cutter = DiamondCut; break;
    case CutType::FidgetPop: cutter = FidgetPopCut; break;
    default:
      // No cutter of its own: the level would wait for a cut that never comes.
      engine::Log::Warning("IngredientLevelManager: cut type " + std::to_string(cutType) +
                           " has no cutter; the grid cutter cuts instead");
      cutter = GridCut;
      break;
  }
  if (!cutter) {
    engine::Log::Error("IngredientLevelManager: no cutter template for cut type " + std::to_string(cutType));
    return;
  }
  GameObject* go = engine::PoolManager::Spawn(cutter, Parent());
  if (!go) return;
  currentCutter = go->GetComponent<ShapeCutter>();
  go->SetActive(true);
  if (!currentCutter) engine::Log::Error("IngredientLevelManager: the cutter template carries no shape cutter");
}

void IngredientLevelManager::StartRoll() {
  if (EffectController* fx = EffectController::Instance()) fx->StopLoops();
  Camera(6);
  GameObject* go = Roll ? engine::PoolManager::Spawn(Roll, Parent()) : nullptr;
  if (!go) {
    engine::Log::Error("IngredientLevelManager: no roll template");
  } else {
    go->SetActive(true);
    if (auto* rolling = go->GetComponentInChildren<JellyRolling>(true))
      rolling->SetMaterial(pilingMaterialProperties,
                           ingredientType == IngredientType::Scoop ? scoopPileTexture : nullptr);
    else
      engine::Log::Error("IngredientLevelManager: the roll template carries no roll cut");
  }
  Hide(IngredientSpreadComplete);
  Show(PaperCups);
}

void IngredientLevelManager::SetScrappingStage(GameObject* jellyPiecesParent) {
  if (currentCutter && currentCutter->JellyCutter) currentCutter->JellyCutter->SetActive(false);
  currentLevelState = LevelStates::SCRAPPING;
  Camera(6);
  if (SpatulaManager) SpatulaManager->SetScrapState();
  ResetBar();
  JellySpreadToScrap = jellyPiecesParent;
  Show(JellySpreadToScrap);
  jellyCubes.clear();
  if (jellyPiecesParent)
    for (JellyCubeRb* cube : jellyPiecesParent->GetComponentsInChildren<JellyCubeRb>(true))
      jellyCubes.emplace_back(cube);
  StartRoutine(StartScrapingCubes());
  Show(PaperCups);
  StartStep("regular_scrape");
}

engine::Routine IngredientLevelManager::StartScrapingCubes() {
  co_await engine::WaitSeconds{1};
  for (auto& cube : jellyCubes)
    if (cube) cube->started = true;
}

// ---- Toppings and serving

void IngredientLevelManager::SetToppingStage() {
  currentLevelState = LevelStates::TOPPING;
  ResetBar();
  if (toppingController)
    toppingController->gameObject()->SetActive(true);
  else
    engine::Log::Error("IngredientLevelManager: no topping shaker");
  UIController* ui = UI();
  if (ui) ui->SetToppingPanel();
  if (PlayerData::TOPPINGBARDISABLED.Get() == 1) {
    if (ProgressBar* bar = Bar()) bar->gameObject()->SetActive(false);
    if (ui) Show(ui->DoneButton);
  }
  if (boundry) boundry->gameObject()->SetActive(false);
  StartStep("regular_topping");
}

void IngredientLevelManager::SelectTopping(ToppingProperties record) {
  if (!toppingController) {
    engine::Log::Error("IngredientLevelManager: no topping shaker for '" + record.name + "'");
    return;
  }
  toppingController->SetTopping(std::move(record));
}

void IngredientLevelManager::CompleteToppingStage() {
  CompleteStep("regular_topping");
  if (UIController* ui = UI()) ui->DisableToppingMenu();
  StartRoutine(CompleteLevel());
}

engine::Routine IngredientLevelManager::CompleteLevel() {
  Camera(0);
  if (CustomerManager* customers = CustomerManager::Instance()) customers->DisableVIPCrown();
  if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(SoundType::LevelCompletion, Parent());
  HapticFeedbackController::TriggerHaptics(HapticKind::Success);
  PlayEffect("Level");
  PlayEffect("Smile");
  if (UIController* ui = UI()) Hide(ui->GameplayScreen);
  co_await engine::WaitSeconds{0.5f};
  if (CustomerManager* customers = CustomerManager::Instance()) customers->Receive();
  co_await engine::WaitSeconds{1};
  // Nothing of the dessert stays on the board, and nothing outside the cup goes with it.
  HideRemaningCubes();
  PaperCup* cup = PaperCups ? PaperCups->GetComponentInChildren<PaperCup>(true) : nullptr;
  if (cup) cup->CheckCubes();
  if (CustomerManager* customers = CustomerManager::Instance())
    StartRoutine(customers->ServeCustomers(PaperCups.get()));
  else
    engine::Log::Warning("IngredientLevelManager: no customers to serve the dessert to");
  ResetGravity();
}

void IngredientLevelManager::CompleteServingState() {
  HideRemaningCubes();
  if (PlayerData::TOPPINGSUNLOCKED.Get() != 0)
    SetToppingStage();
  else
    StartRoutine(CompleteLevel());
}

void IngredientLevelManager::HideRemaningCubes() {
  if (!JellySpreadToScrap) return;
  for (Transform* child : JellySpreadToScrap->transform()->children()) child->gameObject()->SetActive(false);
}

engine::Routine IngredientLevelManager::ReduceLiquid() {
  if (!liquidOnGround) co_return;
  engine::Ref<GameObject> puddle = liquidOnGround;
  auto* pile = JellyPile ? JellyPile->GetComponent<engine::Renderer>() : nullptr;
  std::shared_ptr<engine::Material> pileMaterial = pile ? pile->material() : nullptr;
  const Vec3 from = puddle->transform()->localScale();
  for (float t = 0; t < 1;) {
    t += liquidReduceTime > 0 ? engine::Time::deltaTime() / liquidReduceTime : 1;
    if (!puddle) co_return;
    puddle->transform()->SetLocalScale(engine::Lerp(from, Vec3(0), t));
    if (pileMaterial) pileMaterial->SetColor(engine::Lerp(pilingStartColour, pilingEndColour, t));
    if (t < 1) co_await engine::NextFrame{};
  }
  if (puddle) puddle->SetActive(false);
}

// ---- Services

void IngredientLevelManager::PlayStageCompleteSound() {
  if (stageCompleteSound) {
    if (auto* source = stageCompleteSound->GetComponent<engine::AudioSource>(); source && !source->isPlaying())
      source->Play();
    return;
  }
  if (SoundManager* sounds = SoundManager::Instance())
    stageCompleteSound = sounds->PlaySound(SoundType::StageCompletion, Parent());
}

void IngredientLevelManager::DespawnPoopEffects() {
  for (auto& effect : ingredientEffects) Hide(effect);
}

bool IngredientLevelManager::ShouldActivateStinkEffects() const {
  return ingredientType == IngredientType::Poop || liquidProperties.liquidType == LiquidType::Disgusting;
}

bool IngredientLevelManager::ShouldActivateFireEffects() const {
  return ingredientType == IngredientType::HotPepper || liquidProperties.liquidType == LiquidType::HotSauce;
}

void IngredientLevelManager::StartStep(const std::string& stepName) {
  ++step;
  AnalyticsManager::MiniLevelStart(LevelManager::LEVELCOUNT.Get(), step, stepName, kStepName);
}

void IngredientLevelManager::CompleteStep(const std::string& stepName) {
  AnalyticsManager::MiniLevelEnd(LevelManager::LEVELCOUNT.Get(), step, stepName, kStepName);
}

}  // namespace game
