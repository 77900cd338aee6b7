// Whether the customer at the counter holds the level's dessert where a customer holds that kind:
// what the whole-level rows watch for while the level plays.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "DessertCheck.h"
#include "RealGame.h"

#include "app/autoplay/GameState.h"
#include "game/core/CustomerManager.h"
#include "game/levels/kinds/IceCreamConeMold.h"
#include "game/levels/kinds/IceCreamLevelManager.h"

namespace autoplay::testing {

// The cone's mold picks its mount; every other kind has one.
inline game::ConeMoldType ServedConeMold() {
  game::IceCreamLevelManager* cone = game::IceCreamLevelManager::Instance();
  return cone && cone->coneMold ? cone->coneMold->moldType : game::ConeMoldType::None;
}

// The customer at the counter holds a dessert of the level's kind on its mount for that kind.
inline bool ServedOnItsMount() {
  game::CustomerManager* customers = game::CustomerManager::Instance();
  const game::Customer* customer = customers ? customers->customer.get() : nullptr;
  return customer && customer->item && GameState::LevelsStarted() > 0 && customer->itemType == GameState::LevelKind() &&
         customer->item->transform()->parent() == customer->GetParent(customer->itemType, ServedConeMold());
}

// Steps the game until the dessert is served on its mount or the run has finished; whether it was
// served.
inline bool StepUntilServed(const std::function<void()>& step, const std::function<bool()>& finished,
                            long maxFrames = 200000) {
  for (long i = 0; i < maxFrames && !finished(); ++i) {
    step();
    if (ServedOnItsMount()) return true;
  }
  return false;
}

// What the game hands over: whether the dessert reached its mount, and the faults of the dessert
// at that moment (HandOverFaults).
struct HandOver {
  bool served = false;
  std::vector<std::string> faults;
};

// The dessert the customer at the counter is handed, while it is theirs.
inline engine::GameObject* HandedItem() {
  game::CustomerManager* customers = game::CustomerManager::Instance();
  game::Customer* customer = customers ? customers->customer.get() : nullptr;
  return customer ? customer->item.get() : nullptr;
}

// As StepUntilServed, then on until the dessert has come all the way to the customer's hands
// (what it left behind shows only then), where it is checked.
inline HandOver StepToTheHandOver(const std::function<void()>& step, const std::function<bool()>& finished,
                                  long maxFrames = 200000) {
  HandOver out;
  out.served = StepUntilServed(step, finished, maxFrames);
  if (!out.served) return out;
  for (int i = 0; i < 600 && !finished(); ++i) {
    engine::GameObject* item = HandedItem();
    if (!item || glm::length(item->transform()->localPosition()) < 1e-3f) break;
    step();
  }
  out.faults = HandOverFaults();
  return out;
}

// Rows whose dessert does not hold together yet, for faults still to be mended elsewhere in the
// game: their faults are printed, not failed. Take a row off once its dessert holds together.
struct PendingRow {
  const char* row;
  const char* why;
};
// None is pending now; a row added here names the fault it waits for, e.g.
// {"PizzaRoll", "the opened box in sight"}, and the array's size goes up with it.
inline constexpr std::array<PendingRow, 0> kHandOverPending{};

// The row's dessert held together when it was handed over.
inline void ExpectWholeDessert(const std::string& row, const HandOver& handOver) {
  for (const PendingRow& pending : kHandOverPending)
    if (row == pending.row) {
      for (const std::string& fault : handOver.faults)
        std::printf("pending %s (%s): %s\n", pending.row, pending.why, fault.c_str());
      return;
    }
  EXPECT_EQ(handOver.faults, std::vector<std::string>{}) << "the dessert handed over does not hold together";
}

// The real game for the rows played whole: one start, the hand-over checked, then on to the end.
class WholeLevelGame : public RealGame {
 protected:
  // Starts the run on the store the row writes, with started run right after the start, and
  // plays it to the hand-over, where the row's dessert must be on the customer's mount and hold
  // together, then on; false when the run has not finished.
  bool PlayRow(const std::string& row, RunOptions options, const std::function<void()>& store, unsigned seed,
               const std::function<void()>& started = {}) {
    Start(std::move(options), dir / "row", store, seed);
    if (started) started();
    const HandOver handOver =
        StepToTheHandOver([this] { session->engine().Step(); }, [this] { return run->finished(); });
    EXPECT_TRUE(handOver.served) << "no dessert on the customer's mount";
    ExpectWholeDessert(row, handOver);
    return PlayToTheEnd();
  }
};

}  // namespace autoplay::testing
