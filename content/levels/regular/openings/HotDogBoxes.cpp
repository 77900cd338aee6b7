// The hot-dog opening: three paper boxes in a row, front to back, each holding a sausage with a
// line of mustard. Each box in turn rises; a swipe left throws its lid off to the left, the box
// turns over and the sausage drops onto the counter below it, and the empty box flies off left.
#include <cmath>
#include <string>
#include <vector>

#include "content/levels/regular/openings/OpeningParts.h"
#include "engine/core/AssetCaches.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/HotDogOpening.h"
#include "game/levels/regular/PieceFall.h"

using namespace engine;

namespace content::openings {
namespace {

constexpr int kBoxes = 3;
constexpr float kWidth = 0.42f, kLength = 1.15f, kTrayHeight = 0.16f, kLidHeight = 0.1f, kWall = 0.02f;
constexpr float kRow = 0.6f;   // between the boxes, front to back
constexpr float kRise = 0.9f;  // how high above the board a box rises
constexpr float kSausageRadius = 0.085f, kSausageLength = 0.95f;

std::shared_ptr<Texture2D> BoxPrint() {
  return Paint(64, [](float u, float v) {
    // Red and white stripes along the box, a yellow band round its middle.
    if (std::fabs(u - 0.5f) < 0.08f) return Rgb(0xffd23f);
    return std::fmod(v * 8, 1.0f) < 0.5f ? Rgb(0xd8322f) : Colors::White;
  });
}

GameObject* Sausage(Transform* parent) {
  static MadeAsset body([] { return Shapes::Capsule(kSausageRadius, kSausageLength, 20, 8); });
  static auto skin = LitMaterial(Rgb(0xb5452a));
  static auto mustard = LitMaterial(Rgb(0xffd23f));
  static MadeAsset dashes([] { return Shapes::Capsule(0.018f, 0.16f, 8, 4); });
  GameObject* go = Pivot("Sausage", parent, {0, kWall + kSausageRadius, 0});
  // Lying along the box.
  MeshPart("Skin", go->transform(), body.Get(), skin, Vec3(0), {90, 0, 0});
  // A zigzag of mustard along its top, and along its underside, which is on top once the turned
  // box has dropped it.
  auto dash = dashes.Get();
  for (float side : {1.0f, -1.0f})
    for (int k = 0; k < 6; ++k) {
      float z = -kSausageLength / 2 + 0.2f + k * 0.11f;
      MeshPart("Mustard", go->transform(), dash, mustard, {0, side * (kSausageRadius - 0.005f), z},
               {90, k % 2 ? 35.0f : -35.0f, 0});
    }
  auto* collider = go->AddComponent<CapsuleCollider>();
  collider->SetRadius(kSausageRadius);
  collider->SetHeight(kSausageLength);
  collider->SetDirection(2);  // along z
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetMass(0.8f);
  rb->SetKinematic(true);
  rb->SetAngularDrag(2);
  go->AddComponent<game::PieceFall>();
  return go;
}

// A box on the board: its lid is its first child, the sausage lies in the tray.
GameObject* Box(int i, Transform* parent) {
  static MadeAsset prints([] { return LitMaterial(Colors::White, BoxPrint()); });
  static auto inside = LitMaterial(Rgb(0xf4efe6));
  auto print = prints.Get();
  GameObject* go = Pivot("Box " + std::to_string(i), parent, {kRow * (1 - i), 0, 0});
  Transform* b = go->transform();
  GameObject* lid = Pivot("Lid", b, {0, kTrayHeight, 0});
  MeshPart("Top", lid->transform(), Shapes::Box({kWidth, kWall, kLength}), print, {0, kLidHeight, 0});
  for (float side : {-1.0f, 1.0f}) {
    MeshPart("Side", lid->transform(), Shapes::Box({kWall, kLidHeight, kLength}), print,
             {side * (kWidth / 2 - kWall / 2), kLidHeight / 2, 0});
    MeshPart("End", lid->transform(), Shapes::Box({kWidth, kLidHeight, kWall}), print,
             {0, kLidHeight / 2, side * (kLength / 2 - kWall / 2)});
  }
  MeshPart("Bottom", b, Shapes::Box({kWidth, kWall, kLength}), inside, {0, kWall / 2, 0});
  for (float side : {-1.0f, 1.0f}) {
    MeshPart("Side", b, Shapes::Box({kWall, kTrayHeight, kLength}), print,
             {side * (kWidth / 2 - kWall / 2), kTrayHeight / 2, 0});
    MeshPart("End", b, Shapes::Box({kWidth, kTrayHeight, kWall}), print,
             {0, kTrayHeight / 2, side * (kLength / 2 - kWall / 2)});
  }
  Sausage(b);
  return go;
}

GameObject* BuildHotDogOpening() {
  GameObject* root = GameObject::Create("HotDogOpening");
  auto* opening = root->AddComponent<game::HotDogOpening>();
  opening->boxHeight = kOpeningBoard + kRise;
  // Turned over about its length, its open side down.
  opening->boxRotation = {0, 0, 180};
  // The front box first: the next one rises behind it, above the sausages already down.
  for (int i = 0; i < kBoxes; ++i) opening->boxes.emplace_back(Box(i, root->transform()));
  opening->piecesParent = Pivot("Sausages", root->transform(), Vec3(0))->transform();
  return root;
}

const bool registered = [] {
  Prefabs::Register("Levels/Regular/Openings/HotDog", BuildHotDogOpening);
  return true;
}();

}  // namespace
}  // namespace content::openings
