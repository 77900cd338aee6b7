// The customers' part of the "Level" scene: the customer manager with the designer's customers,
// the walk in from +x to the counter spot and out toward -x behind the counter, the places of the
// revenge scenes in the frames of their cameras (19 for the ex, 21 for the boss, 22 for the nerds)
// and the set pieces of the boss's office and the classroom, hidden until their scene.
#include "content/cameras/LevelLayout.h"
#include "engine/core/Core.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/core/CustomerManager.h"
#include "game/core/CustomerRecords.h"

using namespace engine;
namespace L = content::layout;

namespace {

constexpr float kWalkFrom = 8.5f;  // off screen on the counter shot, either side
constexpr float kY = L::kFloor;
constexpr float kZ = L::kCustomerSpot.z;

// A marker whose child 1 is the point the customers use (child 0 marks the spot on the floor).
Ref<Transform> Marker(const char* name, Transform* parent, const Vec3& position, float yaw) {
  GameObject* marker = GameObject::Create(name, parent);
  marker->transform()->SetPosition(position);
  marker->transform()->SetEulerAngles({0, yaw, 0});
  GameObject::Create("Floor", marker->transform());
  GameObject::Create("Point", marker->transform());
  return marker->transform();
}

Ref<Transform> Place(const char* name, Transform* parent, const Vec3& position, float yaw) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(position);
  go->transform()->SetEulerAngles({0, yaw, 0});
  return go->transform();
}

void Piece(const char* name, Transform* parent, const Vec3& size, const Color& color, const Vec3& position) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetPosition(position);
  go->AddComponent<MeshFilter>(Shapes::Box(size));
  auto material = std::make_shared<Material>("Lit");
  material->SetColor(color);
  go->AddComponent<MeshRenderer>(material);
}

// Behind the boss: an office wall with a window and a certificate, a desk with a screen.
GameObject* BuildOffice(Transform* parent) {
  GameObject* office = GameObject::Create("Boss Office", parent);
  Transform* t = office->transform();
  Piece("Office Wall", t, {14, 9, 0.3f}, {0.62f, 0.68f, 0.74f, 1}, {-0.5f, kY + 4.5f, 7.8f});
  Piece("Window Frame", t, {2.9f, 2.1f, 0.06f}, {0.95f, 0.95f, 0.95f, 1}, {-4.2f, 0.9f, 7.62f});
  Piece("Window", t, {2.6f, 1.8f, 0.08f}, {0.62f, 0.85f, 1, 1}, {-4.2f, 0.9f, 7.6f});
  Piece("Certificate", t, {1.1f, 0.8f, 0.06f}, {0.98f, 0.92f, 0.7f, 1}, {-1.2f, 1.3f, 7.62f});
  Piece("Desk", t, {3.4f, 2.7f, 1.4f}, {0.45f, 0.3f, 0.2f, 1}, {-2.8f, kY + 1.35f, 6.4f});
  Piece("Screen", t, {1.3f, 0.85f, 0.08f}, {0.12f, 0.12f, 0.15f, 1}, {-2.8f, kY + 3.25f, 6.6f});
  Piece("Screen Foot", t, {0.15f, 0.4f, 0.15f}, {0.2f, 0.2f, 0.22f, 1}, {-2.8f, kY + 2.85f, 6.6f});
  office->SetActive(false);
  return office;
}

// Behind the nerds: a classroom wall with a chalkboard.
GameObject* BuildClassroom(Transform* parent) {
  GameObject* room = GameObject::Create("Classroom", parent);
  Transform* t = room->transform();
  Piece("Classroom Wall", t, {16, 9, 0.3f}, {0.96f, 0.9f, 0.72f, 1}, {0, kY + 4.5f, 7.4f});
  Piece("Board Frame", t, {6.4f, 3.3f, 0.2f}, {0.5f, 0.33f, 0.2f, 1}, {0, 1.3f, 7.15f});
  Piece("Board", t, {6, 2.9f, 0.12f}, {0.18f, 0.38f, 0.26f, 1}, {0, 1.3f, 7.02f});
  const Vec3 lines[] = {
      {-1.6f, 2.1f, 1.8f}, {-1.9f, 1.6f, 1.2f}, {1.2f, 2.0f, 2.2f}, {1.0f, 1.4f, 1.5f}, {-0.4f, 0.7f, 2.6f}};
  for (const Vec3& l : lines) Piece("Chalk", t, {l.z, 0.08f, 0.02f}, {0.95f, 0.95f, 0.92f, 1}, {l.x, l.y, 6.95f});
  room->SetActive(false);
  return room;
}

GameObject* BuildCustomers() {
  GameObject* root = GameObject::Create("CustomerManager");
  Transform* t = root->transform();
  auto* manager = root->AddComponent<game::CustomerManager>();
  game::CustomerRecords records = game::CustomerRecords::Load();
  manager->customerProperties = std::move(records.customerProperties);
  manager->vipCustomers = std::move(records.vipCustomers);
  manager->customerMoveTime = records.customerMoveTime;
  manager->customerRotateTime = records.customerRotateTime;
  manager->customerServeTime = records.customerServeTime;

  // Walking toward -x is a turn of 270 degrees; at the counter they face the player, at -z.
  manager->start = Marker("Start", t, {kWalkFrom, kY, kZ}, 270);
  manager->stand = Marker("Stand", t, L::kCustomerSpot, 180);
  manager->end = Marker("End", t, {-kWalkFrom, kY, kZ}, 270);

  // Each pair stands across its camera's view, facing each other and turned a little toward the
  // camera. Cameras 19 and 21 look in from either front corner, 22 from the front.
  const Vec3 c = L::kCustomerSpot;
  Transform* revenge = GameObject::Create("Revenge Positions", t)->transform();
  manager->revengePositions = {Place("Giver", revenge, c + Vec3(-0.85f, 0, 0.85f), 155),
                               Place("Receiver", revenge, c + Vec3(0.85f, 0, -0.85f), 275),
                               Place("Giver Other", revenge, c + Vec3(-0.8f, 0, 0.8f), 155),
                               Place("Receiver Other", revenge, c + Vec3(0.8f, 0, -0.8f), 275)};
  Transform* boss = GameObject::Create("Boss Revenge Positions", t)->transform();
  manager->bossRevengePositions = {Place("Giver", boss, c + Vec3(0.85f, 0, 0.85f), 200),
                                   Place("Receiver", boss, c + Vec3(-0.85f, 0, -0.85f), 75)};
  Transform* nerd = GameObject::Create("Nerd Revenge Positions", t)->transform();
  manager->nerdRevengePositions = {Place("Giver", nerd, c + Vec3(-1.45f, 0, 1.0f), 110),
                                   Place("Receiver", nerd, c + Vec3(1.45f, 0, 1.0f), 250)};
  manager->bossOffice = BuildOffice(t);
  manager->nerdBackground = BuildClassroom(t);
  return root;
}

const bool registered = [] {
  Prefabs::Register("LevelScene/Customers", BuildCustomers);
  return true;
}();

}  // namespace
