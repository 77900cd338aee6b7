// The "Level" scene: the screen controller, the cameras, the customers, the goals, the item
// catalogues of every level kind, the touch input and feedback services, and the end screen's
// display stand with the cameras that keep pictures of the desserts shown on it.
#include <memory>

#include "content/cameras/LevelLayout.h"
#include "content/catalogues/Catalogues.h"
#include "content/scenes/SetDressing.h"
#include "content/ui/Interface.h"
#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/core/GoalManager.h"
#include "game/core/InputManager.h"
#include "game/core/PhysicsManager.h"
#include "game/core/ScreenshotManager.h"
#include "game/ui/UIController.h"

using namespace engine;
namespace L = content::layout;

namespace {

// The pedestal's top above the counter, and how much larger a dessert shows on it.
constexpr float kPedestalHeight = 0.22f;
constexpr float kDisplayScale = 1.15f;
// The regular dessert is its paper cup, whose origin is half its height up.
constexpr float kCupHalfHeight = 0.25f;
// Where the screenshot cameras look: the middle of a dessert on the pedestal.
const Vec3 kDisplayCentre = L::kServeSpot + Vec3(0, kPedestalHeight + 0.4f, 0);

std::shared_ptr<Material> Lit(const Color& c) {
  auto m = std::make_shared<Material>("Lit");
  m->SetColor(c);
  return m;
}

GameObject* Part(const char* name, Transform* parent, std::shared_ptr<Mesh> mesh, const Color& colour, const Vec3& at) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->AddComponent<MeshFilter>(std::move(mesh));
  go->AddComponent<MeshRenderer>(Lit(colour));
  return go;
}

GameObject* Mount(const char* name, Transform* stand, float lift, int children) {
  GameObject* mount = GameObject::Create(name, stand);
  mount->transform()->SetLocalPosition({0, kPedestalHeight + lift, 0});
  mount->transform()->SetLocalScale(Vec3(kDisplayScale));
  for (int i = 0; i < children; ++i) GameObject::Create(std::to_string(i), mount->transform());
  return mount;
}

// The end screen's display stand at the hand-over spot, which the end screen's shot frames: the
// pedestal (child 0), then the mounts by kind as the end screen numbers them: 1 regular, 2
// popsicle (a child per mold family), 3 rolled and 4 filled cones (a child per cone design),
// 5 waffle, 6 snow cone.
GameObject* BuildEndScreenStand() {
  GameObject* stand = GameObject::Create("SceneEndScreen");
  stand->transform()->SetPosition(L::kServeSpot);
  Transform* s = stand->transform();
  GameObject* pedestal = Part("Pedestal", s, Shapes::Cylinder(0.55f, kPedestalHeight, 40), {0.98f, 0.93f, 0.96f, 1},
                              {0, kPedestalHeight / 2, 0});
  Part("Rim", pedestal->transform(), Shapes::Torus(0.55f, 0.035f, 40, 12), {1, 0.77f, 0.24f, 1},
       {0, kPedestalHeight / 2, 0});
  Part("Band", pedestal->transform(), Shapes::Cylinder(0.565f, 0.05f, 40), {0.96f, 0.45f, 0.62f, 1}, {0, 0, 0});
  Mount("Regular", s, kCupHalfHeight * kDisplayScale, 0);
  Mount("Popsicle", s, 0, 6);
  Mount("Cone", s, 0, 4);
  Mount("Filled Cone", s, 0, 4);
  Mount("Waffle", s, 0, 0);
  Mount("Snow Cone", s, 0, 0);
  stand->SetActive(false);
  return stand;
}

Camera* PictureCamera(const char* name, Transform* parent, int size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(kDisplayCentre + Vec3(0, 0.3f, -2.9f));
  go->transform()->LookAt(kDisplayCentre);
  auto* camera = go->AddComponent<Camera>();
  camera->fieldOfView = 32;
  camera->nearClipPlane = 0.1f;
  camera->farClipPlane = 60;
  camera->backgroundColor = {0.99f, 0.88f, 0.82f, 1};
  camera->targetTexture = std::make_shared<RenderTexture>(size, size);
  camera->targetTexture->name = std::string(name) + " Target";
  return camera;
}

// The pictures of the dessert on display: a full one and a thumbnail.
void AddScreenshots() {
  GameObject* go = GameObject::Create("ScreenshotManager");
  auto* screenshots = go->AddComponent<game::ScreenshotManager>();
  screenshots->screenshotCamera = PictureCamera("Screenshot Camera", go->transform(), 512);
  screenshots->thumbnailCamera = PictureCamera("Thumbnail Camera", go->transform(), 128);
}

template <class T>
T* Manager(const char* name) {
  return GameObject::Create(name)->AddComponent<T>();
}

GameObject* Add(const char* path, Transform* parent = nullptr) { return Instantiate(Prefabs::Load(path), parent); }

void BuildLevel(Scene&) {
  content::scenes::DressSet(Add("LevelScene/Restaurant"));
  // The main camera and the shots by index, the camera manager and the lights.
  Add("LevelScene/Cameras");
  // Taps on a selected control of a panel are the interface's, not the game's.
  Manager<game::InputManager>("InputManager")->checkUI = true;
  Manager<game::PhysicsManager>("PhysicsManager");
  Add("LevelScene/EffectController");
  Add("LevelScene/Hands");

  Add("LevelScene/Customers");
  Manager<game::GoalManager>("GoalManager");

  content::AddCatalogues();
  Add("LevelScene/UpgradeManager");

  // The screen controller and every screen of the interface, and the end screen's stand.
  auto* ui = Manager<game::UIController>("UIController");
  content::ui::BuildInterface(*ui);
  ui->sceneEndScreen = BuildEndScreenStand();
  AddScreenshots();
}

const bool registered = [] {
  SceneManager::Register("Level", BuildLevel);
  return true;
}();

}  // namespace
