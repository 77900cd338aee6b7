/*
 * Plays one popsicle level by finger, from the mold through three ingredients, the syrup and the
 * shaker to the serving, and prints what it finds. It states no expectations of its own, so the
 * positions, counts, steps and placements are there to be read. Each pick waits for the level's
 * state to reach its stage, which fixes the order of the calls.
 */
#include "KindLevelFixture.h"
#include "engine/physics/Rigidbody.h"
#include "game/levels/regular/Topping.h"

namespace game::testing {
namespace {

class PopsicleExplore : public KindLevelFixture {};

TEST_F(PopsicleExplore, Runs) {
  engine::Log::SetPrintLevel(engine::LogLevel::Warning);
  StartPopsicle([] { PlayerData::TOPPINGSUNLOCKED.Set(1); });
  PickMold("Bar");
  Until([&] { return popsicle->currentLevelState == PopsicleLevelStates::INGREDIENTS; }, "ingredients");
  printf("mold at %f %f %f\n", popsicle->mold->transform()->position().x, popsicle->mold->transform()->position().y,
         popsicle->mold->transform()->position().z);
  PickIngredient("Kiwi");
  Seconds(1.5f);
  PickIngredient("Banana");
  Seconds(1.5f);
  PickIngredient("Blackberry");
  Until([&] { return popsicle->currentLevelState == PopsicleLevelStates::SYRUP; }, "syrup");
  for (auto& p : popsicle->ingredients) printf("piece %s y %f\n", p->name.c_str(), p->transform()->position().y);
  Seconds(1);
  PickSyrup("Milk");
  Frames(2);
  // The finger stays down until the freezer comes, since the syrup pours only while it is held.
  Down(270, 480);
  Until([&] { return popsicle->currentLevelState == PopsicleLevelStates::FREEZE; }, "freeze", 1200);
  Up(270, 480);
  printf("progress %f\n", popsicle->syrupController->progress);
  Until([&] { return popsicle->currentLevelState == PopsicleLevelStates::TOPPINGS; }, "toppings", 1200);
  Seconds(1.5f);
  PickTopping("Sprinkles");
  Seconds(0.5f);
  Down(270, 480);
  Until([&] { return popsicle->currentLevelState == PopsicleLevelStates::SERVING; }, "serving", 1800);
  Up(270, 480);
  int stuck = 0;
  // Only the number of Topping components under the mold matters, so each pointer is discarded.
  for (auto* t : popsicle->mold->GetComponentsInChildren<Topping>()) (void)t, ++stuck;
  printf("toppings on popsicle %d count %d\n", stuck, popsicle->popsicleToppingController->currentToppingCount);
  Seconds(4);
  for (auto& s : Steps()) printf("%s\n", s.c_str());
  for (auto& s : Placements()) printf("ad %s\n", s.c_str());
  printf("mold parent %s\n", popsicle->mold->transform()->parent()->name().c_str());
}

}  // namespace
}  // namespace game::testing
