// The VIP and revenge tracks: the walk to the next entry not yet owned, grants, entries owned
// another way, an empty track, the coin bonus and its steps, and whether the revenge unlock
// screen counts as an unlock.
#include <map>
#include <set>

#include "engine/store/Random.h"
#include "tests/game/catalogues/TrackFixture.h"

namespace game::testing {
namespace {

// Every test swaps a shipped track for a ring built by the helper below, in which entry numbers
// and record ids coincide: owning entry 2 means owning topping 2 and popsicle topping 2.
class PremiumTrackTest : public TrackFixture {
 protected:
  // n entries; entry i grants topping i and popsicle topping i.
  static std::vector<PremiumUnlockProperties> Ring(int n) {
    std::vector<PremiumUnlockProperties> out;
    for (int i = 0; i < n; ++i)
      out.push_back({"Entry " + std::to_string(i),
                     "entry_" + std::to_string(i),
                     {{UnlockType::Topping, i}, {UnlockType::PopsicleTopping, i}},
                     std::make_shared<engine::Sprite>()});
    return out;
  }
  // Unlocks both records through their catalogues rather than through a track, which is how the
  // tests stage an entry that was owned another way.
  static void Own(int entry) {
    CatalogueRegistry::ForGrant(UnlockType::Topping)->SetItemUnlock(entry, 1);
    CatalogueRegistry::ForGrant(UnlockType::PopsicleTopping)->SetItemUnlock(entry, 1);
  }
  // Needs both records, so a half-granted entry counts as not granted.
  static bool Granted(int entry) {
    return Unlocked(UnlockType::Topping, entry) && Unlocked(UnlockType::PopsicleTopping, entry);
  }
};

TEST_F(PremiumTrackTest, TheWalkSkipsOwnedEntriesAndWrapsToTheStart) {
  struct Case {
    int current;
    std::set<int> owned;
    int next;
  };
  // From 2, entry 3 is owned, so the walk stops at 4. From 4 with 1 to 4 owned it wraps to 0. From
  // 3 with all others owned it goes full circle back to 3. With nothing owned it still leaves the
  // current entry: 0 gives 1. With everything owned the index stays. An index past the five
  // entries, 9, must still end inside the ring, on the first free entry, 2.
  for (const Case& c : {Case{2, {0, 2, 3}, 4}, Case{4, {1, 2, 3, 4}, 0}, Case{3, {0, 1, 2, 4}, 3}, Case{0, {}, 1},
                        Case{4, {}, 0}, Case{1, {0, 1, 2, 3, 4}, 1}, Case{9, {0, 1}, 2}}) {
    SCOPED_TRACE("current " + std::to_string(c.current));
    // Own only adds unlocks, so without a fresh scene the entries owned in one case would leak
    // into the next.
    ResetScene();
    vip->unlockProperties = Ring(5);
    for (int e : c.owned) Own(e);
    VIPUnlockManager::VIPUNLOCKINDEX.Set(c.current);
    vip->SetNextUnlockIndex();
    EXPECT_EQ(VIPUnlockManager::VIPUNLOCKINDEX.Get(), c.next);
  }
}

TEST_F(PremiumTrackTest, EachLevelGrantsTheCurrentEntryAndStepsTheBonusRound) {
  revenge->unlockProperties = Ring(5);
  // The bonus step after each grant. It rises by one and wraps after step 4, so the fifth grant
  // brings it back to 0.
  int cashIndex[] = {1, 2, 3, 4, 0};
  for (int level = 0; level < 5; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_TRUE(revenge->UnlockItem());
    EXPECT_TRUE(Granted(level));
    // Only one entry may be granted per level. The bound comes first so that the last round does
    // not ask about entry 5, which the ring lacks.
    EXPECT_FALSE(level + 1 < 5 && Granted(level + 1));
    // After the fifth grant no free entry is left, so the index stays at 4 instead of wrapping as
    // the bonus step does.
    EXPECT_EQ(RevengeUnlockManager::REVENGEUNLOCKINDEX.Get(), level + 1 < 5 ? level + 1 : level);
    EXPECT_EQ(RevengeUnlockManager::REVENGECASHINDEX.Get(), cashIndex[level]);
  }
  // Every entry owned: nothing more to grant, and the bonus step stays.
  Keys before = StoreKeys();
  EXPECT_FALSE(revenge->UnlockItem());
  EXPECT_EQ(StoreKeys(), before);
  EXPECT_TRUE(revenge->AllUnlocked());
}

TEST_F(PremiumTrackTest, EntriesWithoutItemGrantsAreOwnedFromTheStart) {
  vip->unlockProperties = Ring(3);
  // Neither grant counts as an item still to be had, so entry 1 counts as owned although nothing
  // in it was unlocked.
  vip->unlockProperties[1].unlockItem = {{UnlockType::Upgrades, 1}, {UnlockType::PopsicleGameplay, 0}};
  EXPECT_TRUE(vip->CheckItemUnlocked(1));
  vip->UnlockItem();
  EXPECT_EQ(VIPUnlockManager::VIPUNLOCKINDEX.Get(), 2) << "the walk passes the entry";
  // Passing an entry does not apply its grants: both switches stay off.
  EXPECT_EQ(PlayerData::UPGRADESUNLOCKED.Get(), 0);
  EXPECT_EQ(PlayerData::POPSICLEUNLOCKED.Get(), 0);
  // The braces copy entry 1 before the assignment replaces the list it is read from.
  vip->unlockProperties = {vip->unlockProperties[1]};
  EXPECT_TRUE(vip->AllUnlocked());
}

// An entry owned another way (the level track, a daily reward, the unlock-all control) is left
// before it is shown, asked about or granted.
TEST_F(PremiumTrackTest, ACurrentEntryOwnedAnotherWayIsPassed) {
  revenge->unlockProperties = Ring(3);
  revenge->unlockProperties[1].unlockItem = {{UnlockType::Ingredient, 1}};
  Own(0);
  // The stored index still points at entry 0, whose records are now owned; the lookup itself has
  // to move on to entry 1.
  EXPECT_EQ(revenge->GetCurrentUnlock(), &revenge->unlockProperties[1]);
  EXPECT_FALSE(revenge->ShouldUnlockItem()) << "asked about entry 1, led by an unwatched ingredient";
  revenge->SetUnlockScreen();
  EXPECT_EQ(ui->RevengeUnlockText->text, "Entry 1");
  EXPECT_EQ(ui->RevengeUnlockImage->sprite, revenge->unlockProperties[1].itemImage);
  EXPECT_FALSE(ui->itemUnlocked);

  // Entry 1 grants nothing but this ingredient, so this single unlock makes the whole entry owned
  // and leaves only entry 2.
  CatalogueRegistry::ForGrant(UnlockType::Ingredient)->SetItemUnlock(1, 1);
  EXPECT_TRUE(revenge->UnlockItem());
  EXPECT_TRUE(Granted(2)) << "the first entry still to grant";
  EXPECT_EQ(RevengeUnlockManager::REVENGECASHINDEX.Get(), 1) << "one step for one grant";

  // Nothing left: no grant reported, so the level track keeps its unlock; no bonus step.
  EXPECT_FALSE(revenge->UnlockItem());
  EXPECT_EQ(RevengeUnlockManager::REVENGECASHINDEX.Get(), 1);
  EXPECT_FALSE(revenge->ShouldUnlockItem());
  // SetVIPCash draws a bonus even for an empty track; this one gives 0 and leaves the "drawn" flag
  // unset once nothing is left to grant.
  EXPECT_EQ(revenge->SetRevengeCash(), 0) << "a revenge level after the track ends like an ordinary one";
  EXPECT_EQ(RevengeUnlockManager::REVENGECASHSET.Get(), 0);
}

TEST_F(PremiumTrackTest, AnEmptyTrackHasNoEntryToShowOrGrant) {
  EXPECT_TRUE(vip->AllUnlocked());
  EXPECT_TRUE(revenge->AllUnlocked());
  // Null is the answer for an empty track, so the screen methods called next must cope with having
  // no entry: they leave the texts empty and the flag false.
  EXPECT_EQ(vip->GetCurrentUnlock(), nullptr);
  vip->SetUnlockScreen();
  revenge->SetUnlockScreen();
  EXPECT_EQ(ui->VIPUnlockText->text, "");
  EXPECT_EQ(ui->RevengeUnlockText->text, "");
  EXPECT_FALSE(ui->itemUnlocked);
  Keys before = StoreKeys();
  vip->UnlockItem();
  EXPECT_FALSE(revenge->UnlockItem());
  // There is no entry to wrap to here; the comparison of keys shows that no index is stored.
  vip->SetNextUnlockIndex();
  EXPECT_EQ(StoreKeys(), before);
  EXPECT_FALSE(revenge->ShouldUnlockItem());
  EXPECT_EQ(vip->GetVIPLevelString("vip_"), "vip_");
  // Drawn only after the keys were compared, because a drawn bonus is stored.
  int bonus = vip->SetVIPCash();
  EXPECT_GE(bonus, 300);
  EXPECT_LE(bonus, 400);
}

TEST_F(PremiumTrackTest, TheBonusIsDrawnInItsStepsRangeAndKeptUntilTheLevelEnds) {
  engine::Prefs::OpenInMemory();  // thousands of draws, each written through
  vip->unlockProperties = Ring(1);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    VIPUnlockManager::VIPCASHINDEX.Set(k);
    std::set<int> drawn;
    // With 101 possible amounts, 2000 even draws give about twenty hits for each, and fixed seeds
    // make the result repeatable.
    for (int seed = 0; seed < 2000; ++seed) {
      engine::Random::InitState(seed);
      // While the flag is 1 the kept amount is returned, so it must be cleared to force a new
      // draw.
      VIPUnlockManager::VIPCASHSET.Set(0);
      int bonus = vip->SetVIPCash();
      ASSERT_GE(bonus, 300 + 100 * k);
      ASSERT_LE(bonus, 400 + 100 * k);
      drawn.insert(bonus);
    }
    EXPECT_EQ(drawn.size(), 101u) << "every amount of the range, both bounds included";
  }
  // The start screen shows it and the end screen pays the same; the next level draws anew.
  VIPUnlockManager::VIPCASHSET.Set(0);
  int shown = vip->SetVIPCash();
  EXPECT_EQ(VIPUnlockManager::VIPCASHSET.Get(), 1);
  EXPECT_EQ(vip->SetVIPCash(), shown);
  std::set<int> next;
  // A new draw may happen to repeat the last amount, so eight are made and only two different ones
  // among them are required.
  for (int level = 0; level < 8; ++level) {
    VIPUnlockManager::VIPCASHSET.Set(0);
    next.insert(vip->SetVIPCash());
  }
  EXPECT_GT(next.size(), 1u);

  // The same for the revenge track while it has items to grant.
  revenge->unlockProperties = Ring(2);
  int revengeBonus = revenge->SetRevengeCash();
  EXPECT_GE(revengeBonus, 300);
  EXPECT_LE(revengeBonus, 400);
  EXPECT_EQ(revenge->SetRevengeCash(), revengeBonus);
}

TEST_F(PremiumTrackTest, TheBonusStepStopsRisingOnceEveryEntryIsOwned) {
  vip->unlockProperties = Ring(2);
  vip->UnlockItem();
  vip->UnlockItem();
  EXPECT_EQ(VIPUnlockManager::VIPCASHINDEX.Get(), 2);
  for (int level = 0; level < 4; ++level) vip->UnlockItem();
  // Six levels were ended but only two granted an entry, so the step is 2 and the range below is
  // 300 + 200 up to 400 + 200.
  EXPECT_EQ(VIPUnlockManager::VIPCASHINDEX.Get(), 2);
  VIPUnlockManager::VIPCASHSET.Set(0);
  int bonus = vip->SetVIPCash();
  EXPECT_GE(bonus, 500) << "the VIP start screen still shows a bonus";
  EXPECT_LE(bonus, 600);
  EXPECT_EQ(vip->GetCurrentUnlock(), &vip->unlockProperties[1]) << "and the last entry";
}

TEST_F(PremiumTrackTest, ADamagedStoredBonusIsDrawnAgain) {
  vip->unlockProperties = Ring(1);
  struct Case {
    int cashIndex, cash, low, high;
  };
  // An amount outside its step's range is drawn again: 5 is under 300, -40 under 500, 90000 over
  // 500. A step outside 0 to 4 is treated as step 0: with step 9 the stored 350 fits 300 to 400
  // and is kept, while with step -3 the 1000 does not fit and is replaced.
  for (Case c : {Case{0, 5, 300, 400}, Case{2, -40, 500, 600}, Case{1, 90000, 400, 500}, Case{9, 350, 350, 350},
                 Case{-3, 1000, 300, 400}}) {
    SCOPED_TRACE(std::to_string(c.cashIndex) + " " + std::to_string(c.cash));
    engine::Prefs::SetInt("VIPCashIndex", c.cashIndex);
    engine::Prefs::SetInt("VIPCash", c.cash);
    // Marks the bonus as already drawn; otherwise a new draw would happen anyway and the damaged
    // amount would never be looked at.
    engine::Prefs::SetInt("VIPCashSet", 1);
    int bonus = vip->SetVIPCash();
    EXPECT_GE(bonus, c.low);
    EXPECT_LE(bonus, c.high);
    // The replacement must be stored too, or a second call would draw another amount.
    EXPECT_EQ(vip->SetVIPCash(), bonus);
  }
}

TEST_F(PremiumTrackTest, TheRevengeUnlockScreenCountsOnceItsIngredientWasPicked) {
  struct Case {
    const char* label;
    std::vector<UnlockItem> grants;
    bool watched;
    bool counts;
  };
  // The first grant decides. An ingredient in front holds the unlock back until its video is
  // marked as watched; the same ingredient in second place does not.
  const Case cases[] = {
      {"led by an ingredient", {{UnlockType::Ingredient, 1}, {UnlockType::Topping, 1}}, false, false},
      {"led by a watched ingredient", {{UnlockType::Ingredient, 1}, {UnlockType::Topping, 1}}, true, true},
      {"led by a topping", {{UnlockType::Topping, 1}, {UnlockType::Ingredient, 1}}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ResetScene();
    revenge->unlockProperties = Ring(3);
    revenge->unlockProperties[0].unlockItem = c.grants;
    if (c.watched) engine::Prefs::SetInt("Ingredient_BRVWatched", 1);
    EXPECT_EQ(revenge->ShouldUnlockItem(), c.counts);
    // Starts from the opposite value, so the screen has to write the flag in both directions, not
    // only set it.
    ui->itemUnlocked = !c.counts;
    revenge->SetUnlockScreen();
    EXPECT_EQ(ui->RevengeUnlockText->text, "Entry 0");
    EXPECT_EQ(ui->itemUnlocked, c.counts);
    // The level change grants the entry either way.
    EXPECT_TRUE(revenge->UnlockItem());
    EXPECT_TRUE(Unlocked(UnlockType::Ingredient, 1));
    EXPECT_TRUE(Unlocked(UnlockType::Topping, 1));
  }
}

TEST_F(PremiumTrackTest, TheVIPUnlockScreenAndLevelNameAreTheCurrentEntrys) {
  vip->unlockProperties = Ring(3);
  Own(0);
  vip->SetUnlockScreen();
  EXPECT_EQ(ui->VIPUnlockText->text, "Entry 1");
  EXPECT_EQ(ui->VIPUnlockImage->sprite, vip->unlockProperties[1].itemImage);
  EXPECT_EQ(ui->unlockText->text, "") << "only the VIP unlock screen";
  EXPECT_EQ(ui->RevengeUnlockText->text, "");
  EXPECT_TRUE(ui->itemUnlocked);
  // The entry's level name is appended to the prefix, not its display name "Entry 1".
  EXPECT_EQ(vip->GetVIPLevelString("vip_level_"), "vip_level_entry_1");
}

}  // namespace
}  // namespace game::testing
