// A finished dessert of each kind as its level flow hands it to the customers, small but visible,
// and its serving: what a level's end looks like to the end screen without playing the level.
#pragma once
#include <memory>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "game/core/CustomerManager.h"
#include "game/core/LevelManager.h"
#include "game/levels/kinds/IceCreamCone.h"
#include "game/levels/kinds/IceCreamLevelManager.h"
#include "game/levels/kinds/PopsicleMold.h"
#include "game/levels/regular/PaperCup.h"

namespace game::testing {

struct FixtureDessert {
  engine::GameObject* handed = nullptr;  // what the serving routine is given
  engine::GameObject* served = nullptr;  // what the customer holds and the end screen shows
};

inline engine::GameObject* Visible(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                                   engine::Color colour, engine::Vec3 at) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  go->AddComponent<engine::MeshFilter>(std::move(mesh));
  auto material = std::make_shared<engine::Material>("Lit");
  material->SetColor(colour);
  go->AddComponent<engine::MeshRenderer>(material);
  return go;
}

// For a regular level the cups' holder with a pink paper cup of red jelly under it (the cup's
// origin half its height up); for the other kinds a coloured body with the kind's component.
inline FixtureDessert MakeFixtureDessert(LevelType kind, ConeMoldType mold = ConeMoldType::Regular) {
  using engine::Vec3;
  FixtureDessert d;
  engine::GameObject* root = engine::GameObject::Create("Fixture Dessert");
  root->transform()->SetPosition({0.3f, 0.25f, -1.2f});
  d.handed = d.served = root;
  if (kind == LevelType::Regular) {
    d.served = Visible("Paper Cup", root->transform(), engine::Shapes::Cylinder(0.3f, 0.5f, 32),
                       {0.96f, 0.55f, 0.7f, 1}, {0, 0, 0});
    d.served->AddComponent<PaperCup>();
  } else {
    Visible("Body", root->transform(), engine::Shapes::Capsule(0.2f, 0.6f), {0.5f, 0.75f, 0.95f, 1}, {0, 0.3f, 0});
  }
  engine::GameObject* served = d.served;
  served->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.5f));
  served->AddComponent<engine::Rigidbody>();
  if (kind == LevelType::Popsicle) served->AddComponent<PopsicleMold>()->moldType = PopsicleMoldType::Bar;
  if (kind == LevelType::IceCreamCone) {
    auto* cone = engine::GameObject::Create("Cone", served->transform())->AddComponent<IceCreamCone>();
    cone->moldType = mold;
    cone->coneType = IceCreamConeType::Pattern1;
  }
  // The filling whose first child a cup turns about on display.
  engine::GameObject* filling = engine::GameObject::Create("Filling", served->transform());
  filling->transform()->SetSiblingIndex(0);
  engine::GameObject* heart = engine::GameObject::Create("Heart", filling->transform());
  heart->transform()->SetLocalPosition({0, 0.25f, 0});
  if (kind == LevelType::Regular) {
    Visible("Jelly", heart->transform(), engine::Shapes::Cylinder(0.27f, 0.06f, 32), {0.85f, 0.15f, 0.25f, 1},
            {0, 0, 0});
    for (int i = 0; i < 3; ++i)
      Visible("Cube", heart->transform(), engine::Shapes::Box(Vec3(0.14f)), {0.95f, 0.8f, 0.2f, 1},
              {-0.12f + 0.12f * static_cast<float>(i), 0.1f, 0.03f * static_cast<float>(i % 2)});
  }
  return d;
}

// Serves the dessert as the kind's level flow does, the serving hosted on the level progression
// (which the end screen never stops). For a cone, mold None means the cone level left no mold.
inline void ServeFixtureDessert(const FixtureDessert& d, LevelType kind, ConeMoldType mold = ConeMoldType::Regular) {
  LevelManager* levels = LevelManager::Instance();
  CustomerManager* customers = CustomerManager::Instance();
  levels->currentLevelType = kind;
  if (kind == LevelType::IceCreamCone && mold != ConeMoldType::None) {
    IceCreamLevelManager* flow = IceCreamLevelManager::Instance();
    if (!flow) flow = engine::GameObject::Create("IceCreamLevel")->AddComponent<IceCreamLevelManager>();
    flow->coneMold = engine::GameObject::Create("ConeMold", flow->transform())->AddComponent<IceCreamConeMold>();
    flow->coneMold->moldType = mold;
    // The level's record destroys the loaded level before the end screen shows the dessert.
    levels->loadedLevel = flow->gameObject();
  }
  customers->Receive();
  if (kind == LevelType::Regular)
    levels->StartRoutine(customers->ServeCustomers(d.handed));
  else if (kind == LevelType::IceCreamCone)
    levels->StartRoutine(customers->ServeIceCream(d.handed, kind, engine::Vec3(0), mold));
  else
    levels->StartRoutine(customers->ServePopsicle(d.handed, kind, engine::Vec3(0), ConeMoldType::None));
}

}  // namespace game::testing
