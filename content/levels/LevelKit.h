// What the cone and waffle level templates are built from: revolved and bent meshes, two-sided
// sheets, small particle effects (splashes, steam, drips), the shared named effects, colliders and
// the topping shaker both levels use, each fed its own controller.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "game/levels/regular/ToppingShaker.h"

namespace content::levels {

// A solid of revolution about y through the profile points (radius, height), listed so that the
// outside is on the left going down (outer walls top to bottom, inner walls bottom to top); UVs run
// round (u) and along the profile (v).
std::shared_ptr<engine::Mesh> Lathe(const std::vector<engine::Vec2>& profile, int segments = 32, float uTiles = 1);
// The same mesh seen from both sides: a reversed copy with flipped normals follows the original.
void MakeTwoSided(engine::Mesh& mesh);
// Appends b's vertices and triangles (of sub-mesh 0) to a.
void Append(engine::Mesh& a, const engine::Mesh& b, const engine::Mat4& transform = engine::Mat4(1));

// A small effect of particles, stopped until played.
struct Puff {
  float lifetime = 0.6f;
  float speedMin = 0.5f, speedMax = 1.2f;
  float sizeMin = 0.05f, sizeMax = 0.1f;
  engine::Color colour{1, 1, 1, 1};
  float gravity = 0;
  float rate = 0;  // per second while it plays (0: a burst only)
  int burst = 0;
  float angle = 25;
  float radius = 0.1f;
  bool loop = false;
};
// On a new child facing `forward` (the cone's axis), at the local position.
engine::ParticleSystem* Particles(const std::string& name, engine::Transform* parent, const engine::Vec3& at,
                                  const Puff& puff, const engine::Vec3& euler = {-90, 0, 0});
// A copy of one of the scene's named effects ("Fire", "Poison"), switched off, at the position.
engine::ParticleSystem* NamedEffect(const std::string& name, engine::Transform* parent, const engine::Vec3& at,
                                    float scale = 1);

engine::BoxCollider* Box(engine::GameObject* go, const engine::Vec3& size, const engine::Vec3& centre = engine::Vec3(0),
                         bool trigger = false);
// A trigger box on a child, in layer "Ignore Raycast": an area a tool or a drop uses.
engine::BoxCollider* Area(const std::string& name, engine::Transform* parent, const engine::Vec3& at,
                          const engine::Vec3& size, const std::string& tag = "Untagged");

// The holes of a shaker's lid at height y under parent, facing down: six on a ring of ringRadius
// and one in the middle.
void LidHoles(engine::Transform* parent, const std::shared_ptr<engine::Mesh>& hole,
              const std::shared_ptr<engine::Material>& material, float ringRadius, float y);

// The topping shaker of the cone and waffle levels, on the shaker's own object: a sprinkle can held
// upside down `hover` above it, the can the shaking part, with the box where pieces appear and the
// cursor under it; the drag stays in `area` around the hover point. Fills the family's fields.
void ShakerModel(game::ToppingShaker* shaker, float hover, const engine::Vec3& area);
// The shaker as both levels play it: its model hovering 0.85 above, a piece every 0.35 s with the
// drag a little quicker than the finger, 8 pieces at once and the stage done at 14.
void KindShaker(game::ToppingShaker* shaker, const engine::Vec3& area);
// What pieces and toppings come to rest on: a 10 x 5 counter whose top is the layout's counter top.
engine::GameObject* CounterTop(engine::Transform* parent);

// A texture of `size` x `size` drawn by a function of (u, v) in 0..1.
std::shared_ptr<engine::Texture2D> Painted(int size, const std::function<engine::Color(float u, float v)>& paint);

}  // namespace content::levels
