// The cookie pack: a swipe down peels its wrapper, then it pours out the cookies, each a rigid body
// under `cookies`, which all become opened pieces.
#pragma once
#include "game/levels/regular/PackOpening.h"

namespace game {

class CookieOpening : public PackOpening {
 public:
  engine::Ref<engine::Transform> cookies;  // parent of the cookies, each with a rigid body

  engine::Routine StartStage();
  void EnablePhysics() override;
  void DisablePhysics() override;

 protected:
  const char* Placement() const override { return "post_cookie_open"; }
  const ScrubRow& Row() const override { return scrub::kCookie; }
};

}  // namespace game
