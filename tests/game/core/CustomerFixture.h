// The "Level" scene with its real customers, and a small dessert of each kind to serve them.
#pragma once
#include <algorithm>
#include <string>

#include "GameFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Ads.h"
#include "game/core/CustomerData.h"
#include "game/core/CustomerManager.h"
#include "game/core/LevelManager.h"
#include "game/levels/kinds/IceCreamCone.h"
#include "game/levels/kinds/PopsicleMold.h"
#include "game/levels/regular/PaperCup.h"
#include "game/progression/DailyUnlockManager.h"
#include "game/ui/UIController.h"

namespace game::testing {

// A dessert as the level flows hand it over: the object served (for a regular level the cups'
// holder, with the paper cup under it), with its own body and collider and a body inside it.
struct DessertLook {
  LevelType kind = LevelType::Regular;
  ConeMoldType coneMold = ConeMoldType::None;
  IceCreamConeType cone = IceCreamConeType::None;
  PopsicleMoldType mold = PopsicleMoldType::None;
};

struct Dessert {
  engine::GameObject* handed = nullptr;  // what the serving routine is given
  engine::GameObject* served = nullptr;  // what the customer holds
  engine::GameObject* inner = nullptr;   // a piece with a body of its own
};

inline Dessert MakeDessert(const DessertLook& look, const engine::Vec3& at = {0.4f, 0.2f, -1.6f}) {
  using engine::GameObject;
  Dessert d;
  GameObject* root = GameObject::Create("Dessert");
  d.handed = d.served = root;
  if (look.kind == LevelType::Regular) {
    GameObject* cup = GameObject::Create("Paper Cup", root->transform());
    cup->AddComponent<PaperCup>();
    d.served = cup;
  }
  GameObject* served = d.served;
  root->transform()->SetPosition(at);
  root->transform()->SetEulerAngles({0, 20, 0});
  served->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(0.4f));
  served->AddComponent<engine::Rigidbody>();
  if (look.kind == LevelType::Popsicle) served->AddComponent<PopsicleMold>()->moldType = look.mold;
  if (look.kind == LevelType::IceCreamCone) {
    auto* cone = GameObject::Create("Cone", served->transform())->AddComponent<IceCreamCone>();
    cone->moldType = look.coneMold;
    cone->coneType = look.cone;
  }
  // The heart a cup or a snow cone turns about on the end screen: its first child's first child.
  GameObject* filling = GameObject::Create("Filling", served->transform());
  filling->transform()->SetSiblingIndex(0);
  GameObject* heart = GameObject::Create("Heart", filling->transform());
  heart->transform()->SetLocalPosition({0.15f, 0.1f, 0.05f});
  d.inner = GameObject::Create("Piece", heart->transform());
  d.inner->AddComponent<engine::BoxCollider>()->SetSize(engine::Vec3(0.1f));
  d.inner->AddComponent<engine::Rigidbody>();
  return d;
}

class CustomerFixture : public GameFixture {
 protected:
  static CustomerManager& CM() { return *CustomerManager::Instance(); }
  static LevelManager& LM() { return *LevelManager::Instance(); }
  static UIController& UI() { return *UIController::Instance(); }
  static Customer& Current() { return *CustomerManager::Instance()->customer; }
  static CustomerData::CustomerState State() { return CustomerData::CURRENTCUSTOMERSTATE.Get(); }
  static double Now() { return engine::Time::time(); }
  // Ends of levels so far: the screen controller's "post_level" interstitials.
  static int LevelEnds() {
    const auto& shown = engine::services::Ads::History();
    return static_cast<int>(std::count_if(shown.begin(), shown.end(), [](const auto& s) { return s.placement == "post_level"; }));
  }
  static bool MenuOpen() { return UIController::Instance()->MainMenu->activeSelf(); }
  static std::string StateName(Customer& c) { return c.animator()->GetCurrentAnimatorStateInfo(0).name; }
  static engine::Transform* Point(const engine::Ref<engine::Transform>& marker) { return marker->GetChild(1); }

  // Boots to the counter past the first level (so nothing starts by itself: no daily rewards
  // either) with the first customer drawn; before runs ahead of the scene's first frame.
  bool BootPastFirstLevel(int levelCount = 1, const std::function<void()>& before = {}) {
    LevelManager::LEVELCOUNT.Set(levelCount);
    LevelManager::LEVELDATASET.Set(1);
    LevelManager::REVENGECOUNTSET.Set(1);
    CustomerData::CUSTOMERSET.Set(1);
    return BootToLevel([before] {
      DailyUnlockManager::Instance()->dailyItems.clear();
      if (before) before();
    });
  }
  bool WaitStanding(int maxFrames = 600) {
    return StepUntil(
        [] {
          return CustomerManager::Instance() && CustomerManager::Instance()->customer &&
                 CustomerData::CURRENTCUSTOMERSTATE.Get() == CustomerData::CustomerState::Stand;
        },
        maxFrames);
  }
  // Runs a routine as a level flow would, hosted on the screen controller.
  engine::RoutineHandle Run(engine::Routine routine) { return UI().StartRoutine(std::move(routine)); }
};

}  // namespace game::testing
