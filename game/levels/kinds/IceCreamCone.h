// The finished cone of the ice-cream level; the customer's serving reads its mold kind and design.
// Stand-in of the cone level's cone: only those two fields, until that level lands.
#pragma once
#include "engine/core/Core.h"
#include "game/catalogues/ItemTypes.h"
#include "game/levels/kinds/ConeMoldType.h"

namespace game {

class IceCreamCone : public engine::Component {
 public:
  ConeMoldType moldType = ConeMoldType::None;
  IceCreamConeType coneType = IceCreamConeType::None;
};

}  // namespace game
