// A low-poly customer built from the engine's shapes on the joints of CustomerRig.h, with the
// Customer component, its animator, the dessert mounts and the vomit and fire effects. Hair,
// clothes and accessories tell the customers apart.
#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace content::customers {

enum class Hair { Short, Quiff, Spiky, Bald, Long, Bun, Ponytail, Bob };

struct Look {
  bool male = false;
  engine::Color skin{1.0f, 0.82f, 0.68f, 1};
  engine::Color hair{0.3f, 0.2f, 0.12f, 1};
  engine::Color top{0.9f, 0.3f, 0.3f, 1};
  engine::Color bottom{0.25f, 0.3f, 0.5f, 1};
  engine::Color shoes{0.2f, 0.15f, 0.12f, 1};
  Hair hairStyle = Hair::Short;
  bool skirt = false;        // the bottom colour as a skirt over bare legs
  bool longSleeves = false;  // the top colour down to the wrists
  bool jacket = false;       // a light shirt front under the top
  bool tie = false;
  bool glasses = false;
  bool moustache = false;
  bool beard = false;
  bool crown = false;  // VIP customers: shown on VIP levels
  bool bag = false;    // the optional extra
};

engine::GameObject* BuildCustomer(const std::string& name, const Look& look);

}  // namespace content::customers
