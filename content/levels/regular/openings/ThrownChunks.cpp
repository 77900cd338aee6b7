// The pieces the smashed watermelon and banana throw about: a watermelon chunk thrower (each spawn
// sends one of three chunk looks to the loose smashed pieces) and a banana round that a spatula
// squashes. Both land with one haptic tap.
#include <string>

#include "content/levels/regular/openings/OpeningParts.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/PoolManager.h"
#include "engine/render/Shapes.h"
#include "game/levels/regular/BananaCut.h"
#include "game/levels/regular/PieceFall.h"
#include "game/levels/regular/WatermelonSmashedPiece.h"

using namespace engine;

namespace content::openings {
namespace {

constexpr float kChunk = 0.14f;

GameObject* Chunk(const std::string& name, Transform* parent, const Vec3& size) {
  static auto rind = LitMaterial(Rgb(0x2f7a32));
  static auto pale = LitMaterial(Rgb(0xe8f2c0));
  GameObject* go = MeshPart(name, parent, Shapes::Box(size), LitMaterial(Rgb(0xf0424f)), Vec3(0));
  // The outside of the melon on one face: a pale band, then the green rind.
  MeshPart("Pale", go->transform(), Shapes::Box({size.x, 0.012f, size.z}), pale, {0, -size.y / 2 - 0.006f, 0});
  MeshPart("Rind", go->transform(), Shapes::Box({size.x, 0.02f, size.z}), rind, {0, -size.y / 2 - 0.022f, 0});
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size + Vec3(0, 0.032f, 0));
  box->SetCenter({0, -0.016f, 0});
  go->AddComponent<Rigidbody>()->SetMass(0.2f);
  go->AddComponent<game::PieceFall>();
  go->SetActive(false);
  return go;
}

GameObject* BuildWatermelonChunk() {
  GameObject* root = GameObject::Create("WatermelonPieceCube");
  auto* thrower = root->AddComponent<game::WatermelonSmashedPiece>();
  thrower->pieces = {Chunk("Cube", root->transform(), Vec3(kChunk)),
                     Chunk("Wedge", root->transform(), {kChunk * 1.4f, kChunk * 0.8f, kChunk}),
                     Chunk("Stick", root->transform(), {kChunk * 0.7f, kChunk, kChunk * 1.6f})};
  thrower->materials = {LitMaterial(Rgb(0xf0424f)), LitMaterial(Rgb(0xe2323f)), LitMaterial(Rgb(0xf5606a))};
  return root;
}

GameObject* BuildBananaSlice() {
  GameObject* root = GameObject::Create("BananaSlice");
  auto* cut = root->AddComponent<game::BananaCut>();
  auto flesh = LitMaterial(Rgb(0xf5ebc8));
  GameObject* round = MeshPart("Round", root->transform(), Shapes::Cylinder(0.13f, 0.08f, 18), flesh, Vec3(0));
  MeshPart("Seeds", round->transform(), Shapes::Cylinder(0.035f, 0.082f, 10), LitMaterial(Rgb(0xc9b98a)), Vec3(0));
  cut->bananaPiece = round;
  GameObject* squashed = MeshPart("Squashed", root->transform(), Shapes::Sphere(0.5f, 16, 10), flesh, {0, -0.025f, 0},
                                  Vec3(0), {0.36f, 0.04f, 0.32f});
  squashed->SetActive(false);
  cut->bananaSmash = squashed;
  // The spatula's trigger, and a solid part that lands on the ground.
  auto* trigger = root->AddComponent<SphereCollider>();
  trigger->SetRadius(0.16f);
  trigger->SetTrigger(true);
  GameObject* solid = Pivot("Solid", root->transform(), Vec3(0));
  solid->AddComponent<BoxCollider>()->SetSize({0.22f, 0.08f, 0.22f});
  root->AddComponent<Rigidbody>()->SetMass(0.3f);
  root->AddComponent<game::PieceFall>();
  return root;
}

const bool registered = [] {
  // A copy picks its chunk only when created, so each throw is a fresh one.
  PoolManager::SetFreshEachSpawn(Prefabs::Register("Levels/Regular/Pieces/WatermelonChunk", BuildWatermelonChunk));
  Prefabs::Register("Levels/Regular/Pieces/BananaSlice", BuildBananaSlice);
  return true;
}();

}  // namespace
}  // namespace content::openings
