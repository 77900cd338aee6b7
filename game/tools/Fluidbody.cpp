/*
 * Builds the blob once, on start, and leaves its motion to the physics. The droplets are all
 * created first; then each gets a spring joint that sits on this object, not on the droplet, which
 * is why the object needs a rigid body itself.
 */
#include "game/tools/Fluidbody.h"

#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/store/Random.h"

namespace game {

void Fluidbody::OnStart() {
  auto* own = GetComponent<engine::Rigidbody>();
  if (!_droplet || !own) {
    engine::Log::Warning("Fluidbody '" + name() + "' needs a droplet template and a rigid body");
    return;
  }
  using engine::Random::Range;
  engine::Vec3 centre = transform()->position();
  for (int i = 0; i < _dropletCount; ++i) {
    // Each axis is drawn separately, so the droplets fill a cube: a spread of 0.3 puts a corner
    // about 0.52 from the centre.
    engine::Vec3 at =
        centre + engine::Vec3(Range(-_spread, _spread), Range(-_spread, _spread), Range(-_spread, _spread));
    engine::GameObject* drop = engine::Instantiate(_droplet, at, engine::QuatIdentity);
    drop->name = "Droplet " + std::to_string(i);
    if (auto* shape = drop->GetComponentInChildren<engine::Renderer>())
      shape->material()->SetColor({Range(0.0f, 1.0f), Range(0.0f, 1.0f), Range(0.0f, 1.0f), 1});
    _droplets.emplace_back(drop);
  }
  for (auto& drop : _droplets) {
    auto* body = drop->GetComponent<engine::Rigidbody>();
    // A droplet without a rigid body stays in _droplets but gets no spring.
    if (!body) continue;
    auto* joint = gameObject()->AddComponent<engine::SpringJoint>();
    joint->SetAutoConfigureConnectedAnchor(false);
    // The droplet's own centre: held to the object wherever the object stands.
    joint->SetConnectedAnchor(engine::Vec3(0));
    joint->spring = _spring;
    joint->SetConnectedBody(body);
  }
}

}  // namespace game
