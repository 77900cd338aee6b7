// The mold a popsicle is built in; the customer's serving reads its type from the served popsicle.
// Stand-in of the popsicle level's mold: only the type, which serving reads, until that level lands.
#pragma once
#include "engine/core/Core.h"
#include "game/catalogues/ItemTypes.h"

namespace game {

class PopsicleMold : public engine::Component {
 public:
  PopsicleMoldType moldType = PopsicleMoldType::None;
};

}  // namespace game
