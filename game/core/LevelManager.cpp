/*
 * Carries the player through days and levels: it starts up once per "Level" scene, starts a level
 * of a given kind, and records its end. Progress lives in persisted values, and PrefTransaction
 * groups their changes so that they are saved together. The usual path is StartUp, Init,
 * StartLevel, ChangeLevel, and then StartLevel again. A drawn goal stays stored until
 * CompleteLevel clears it, so an unfinished level keeps its goal. ISVIPLEVEL decides whether an
 * ending counts towards the day or is recorded as a VIP level, which leaves the day's counters
 * alone.
 */
#include "game/core/LevelManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/pool/PoolManager.h"
#include "engine/store/PrefTransaction.h"
#include "engine/store/Random.h"
#include "game/core/AnalyticsManager.h"
#include "game/core/CameraManager.h"
#include "game/core/CoreLinks.h"
#include "game/core/CustomerManager.h"
#include "game/core/GoalManager.h"
#include "game/core/PlayerData.h"
#include "game/core/RevengeLevelManager.h"
#include "game/core/TimeManager.h"

namespace game {
namespace {

// The whole text must be a number that fits an int: "12" gives 12, while "", "12a", " 12" and an
// overflowing number give nothing.
std::optional<int> WholeNumber(std::string_view s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// Gives at least one token: "" yields one empty token and "a," yields "a" and "". The views point
// into s, which must outlive them.
std::vector<std::string_view> Split(std::string_view s) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (size_t comma; (comma = s.find(',', start)) != std::string_view::npos; start = comma + 1)
    out.push_back(s.substr(start, comma - start));
  out.push_back(s.substr(start));
  return out;
}

// Three members "a,b,c", each between 1 and its kind's last member.
std::optional<std::array<int, 3>> ParseGoal(const std::string& stored, std::array<int, 3> last) {
  // With last {14, 14, 8}, "3,4,8" is accepted, while "3,4", "3,4,9" and "0,4,8" are refused; 0 is
  // None and no goal.
  auto tokens = Split(stored);
  if (tokens.size() != 3) return std::nullopt;
  std::array<int, 3> goal{};
  for (size_t i = 0; i < 3; ++i) {
    auto v = WholeNumber(tokens[i]);
    if (!v || *v < 1 || *v > last[i]) return std::nullopt;
    goal[i] = *v;
  }
  return goal;
}

// Writes the form that ParseGoal reads back.
std::string GoalString(int a, int b, int c) {
  return std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c);
}

// seed + 1 while that item is new, else one of the items before it.
int NewOrEarlier(int seed, ItemType catalogue) {
  // With seed 4 this gives item 5 while it is new, and otherwise one of 1 to 4, as the upper end
  // of Range is exclusive.
  return Ask(coreLinks.catalogues.isNew, false, catalogue, seed) ? seed + 1 : engine::Random::Range(1, seed + 1);
}

// seed + 1 up to last, then any of 1..last.
int NextUpTo(int seed, int last) { return seed + 1 > last ? engine::Random::Range(1, last + 1) : seed + 1; }

// An empty list gives 0 instead of dividing by zero. The cast keeps the arithmetic signed. Index 5
// of a list of five becomes 0.
int Wrap(int value, size_t length) { return length == 0 ? 0 : value % static_cast<int>(length); }

// Null without a RevengeLevelManager; the count below is then 0 and Wrap keeps the index at 0.
const std::vector<RevengeLevel>* RevengeLevels() {
  RevengeLevelManager* r = RevengeLevelManager::Instance();
  return r ? &r->revengeLevels : nullptr;
}
size_t RevengeLevelCountOfSet() { return RevengeLevels() ? RevengeLevels()->size() : 0; }

void ResetAlert(PersistedInt& alert) {
  if (alert.Get() == 1) alert.Set(0);
}

}  // namespace

void LevelManager::OnCreated() {
  engine::DontDestroyOnLoad(gameObject());
  AssignInstance(this);
}

// The start-up work waits for the first frame of each "Level" scene, when all its objects exist.
void LevelManager::OnFrame() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  // Compared by handle and not by name, since a newly loaded level scene bears the same name as
  // the last one.
  if (!scene || scene->name() != "Level" || scene->handle() == startedScene_) return;
  startedScene_ = scene->handle();
  StartUp();
}

void LevelManager::StartUp() {
  // The new scene brings its own customers, cameras and screens.
  initComplete = false;
  // -1 means that nothing has been counted in this start-up, so RevengeCheck goes by the stored
  // index.
  revengeCountApplied_ = -1;
  // The store's one-time set-up is kept whole or not at all: a start killed halfway must not
  // leave it marked done with a kind's starting items still locked.
  engine::PrefTransaction setUp;
  if (REVENGECOUNTSET.Get() == 0) {
    REVENGECOUNTSET.Set(1);
    // A stored index beyond the present list starts over at its first entry.
    if (REVENGELEVELCOUNT.Get() >= static_cast<int>(RevengeLevelCountOfSet())) REVENGELEVELCOUNT.Set(0);
  }
  if (LEVELDATASET.Get() == 0) {
    // The flag limits these corrections to one run per store; repeated, the addition to LEVELCOUNT
    // below would move the player on at every start.
    LEVELDATASET.Set(1);
    if (CURRENTDAY.Get() == 1 && CURRENTLEVEL.Get() == 0) {
      CURRENTDAY.Set(0);
      CURRENTLEVEL.Set(1);
      DAYCOUNT.Set(0);
    }
    if (LEVELCOUNT.Get() > 1) LEVELCOUNT.Add(1);
    // LEVELCOUNT must have its final value by now, because RevengeCheck works out the levels
    // played from it.
    RevengeCheck();
    // The liquids are unlocked through their unlock registry.
    constexpr ItemType kSetUp[] = {ItemType::Ingredient,     ItemType::LiquidUnlock,    ItemType::CutType,
                                   ItemType::Topping,        ItemType::PopsicleMold,    ItemType::PopsicleIngredient,
                                   ItemType::PopsicleSyrup,  ItemType::PopsicleTopping, ItemType::IceCreamCone,
                                   ItemType::IceCreamLiquid, ItemType::IceCreamFilling};
    // Two passes, so that every kind has been initialised before the first one has its data set.
    for (ItemType kind : kSetUp) Tell(coreLinks.catalogues.init, kind);
    for (ItemType kind : kSetUp) Tell(coreLinks.catalogues.setData, kind);
    RevengeCheck();
  }
  if (!setUp.Commit())
    engine::Log::Error("level progression: the store's first set-up could not be saved; the next start tries again");
  TimeManager* timer = TimeManager::Instance();
  // A timer that was set counts as running when there is no TimeManager to say that it is over. A
  // running timer brings the day on at once, without asking for the reward screen.
  bool timerRunning = TimeManager::TIMESET.Get() != 0 && !(timer && timer->timeOver);
  // The day is brought on once the reward is taken, or at once without a reward screen.
  if (!Ask(coreLinks.tracks.dailyRewardsLeft, false) || LEVELCOUNT.Get() < 1 || timerRunning ||
      !Ask(coreLinks.screens.showDailyRewards, false))
    Init();
  Tell(coreLinks.tracks.countLevelsToUnlock);
}

// Catches the revenge index up with the revenge levels already played. The index wraps at the
// end of the list; revengeCountApplied_ keeps the second check of a start-up from unlocking again.
void LevelManager::RevengeCheck() {
  // Puts all days end to end, so that LEVELCOUNT can be read as a position in one long list.
  std::vector<const Level*> all;
  for (const Days& d : days)
    for (const Level& l : d.levels) all.push_back(&l);
  // Clamped to the list, or the end iterator below could lie outside it. If the second and fourth
  // levels are revenge levels and LEVELCOUNT is 4, count is 2.
  size_t played = std::min(static_cast<size_t>(std::max(LEVELCOUNT.Get(), 0)), all.size());
  int count = static_cast<int>(
      std::count_if(all.begin(), all.begin() + static_cast<long>(played), [](const Level* l) { return l->isRevenge; }));
  int accounted = revengeCountApplied_ >= 0 ? revengeCountApplied_ : REVENGELEVELCOUNT.Get();
  if (accounted >= count) return;
  // One unlock for each revenge level not yet accounted for: a stored index of 0 and a count of 2
  // unlock twice.
  for (int i = accounted; i < count; ++i) Ask(coreLinks.tracks.unlockRevengeItem, false);
  REVENGELEVELCOUNT.Set(Wrap(count, RevengeLevelCountOfSet()));
  // Keeps the unwrapped count. With a list of two the stored index has just gone back to 0, and
  // would look as if nothing had been unlocked.
  revengeCountApplied_ = count;
}

void LevelManager::Init() {
  // StartUp clears the flag, so the customers and the camera are set up once per scene however
  // often this is called.
  if (initComplete) return;
  initComplete = true;
  if (CustomerManager* customers = CustomerManager::Instance()) customers->Init();
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ActivateCamera(0);
  ShowStoredDay();
}

// A stored day past the end counts as the last one: 7 with five days gives 4. Callers must test
// for -1 before indexing.
int LevelManager::CurrentDayIndex() const {
  if (days.empty()) return -1;
  return std::clamp(CURRENTDAY.Get(), 0, static_cast<int>(days.size()) - 1);
}

const Level* LevelManager::CurrentLevelRecord() const {
  int day = CurrentDayIndex();
  int level = CURRENTLEVEL.Get();
  // The day is clamped but the level is not, so a stored level outside its day gives null. The
  // pointer leads into days and lasts only as long as that list is unchanged.
  if (day < 0 || level < 0 || level >= static_cast<int>(days[day].levels.size())) return nullptr;
  return &days[day].levels[level];
}

// With reset, builds and stores one "0" for each level of the current day, "0,0,0" for three.
// Without it, rebuilds totalLevels from the stored text.
void LevelManager::SetDayLevels(bool reset) {
  totalLevels.clear();
  if (reset) {
    int day = CurrentDayIndex();
    totalLevels.assign(day < 0 ? 0 : days[day].levels.size(), 0);
    std::string joined;
    for (size_t i = 0; i < totalLevels.size(); ++i) joined += i ? ",0" : "0";
    DAYLEVELPROGRESS.Set(joined);
    return;
  }
  // An unreadable token is an empty optional, which does not equal 0, so it is skipped along with
  // the other numbers: "0,1,x,0" gives two entries.
  for (std::string_view token : Split(DAYLEVELPROGRESS.Get()))
    if (WholeNumber(token) == 0) totalLevels.push_back(0);
}

// During a VIP level the stored position already points to the next ordinary level, so that
// level's revenge mark must not count yet.
bool LevelManager::IsRevengeLevel() const {
  const Level* level = CurrentLevelRecord();
  return level && level->isRevenge && ISVIPLEVEL.Get() == 0;
}

engine::Routine LevelManager::StartLevel(LevelType type, float delay) {
  co_await engine::WaitSeconds{delay};
  customerSatisfied = true;
  revengeSatisfied = false;
  currentLevelType = type;
  // Asked after the delay, so the stored position at the moment of starting decides, not the one
  // at the call.
  bool revenge = IsRevengeLevel();
  std::string mission;
  PersistedInt* alert = nullptr;
  // An unknown kind leaves through the default before anything is announced or spawned. Past this
  // switch alert is therefore set, and may be dereferenced below.
  switch (type) {
    case LevelType::Regular:
      mission = revenge ? "revenge" : IsScoopLevel() ? "scoop" : "regular";
      alert = &PlayerData::REGULARALERT;
      break;
    case LevelType::Popsicle:
      mission = revenge ? "revenge" : "popsicle";
      alert = &PlayerData::POPSICLEALERT;
      break;
    case LevelType::IceCreamCone:
      mission = revenge ? "revenge" : "cone";
      alert = &PlayerData::ICECREAMALERT;
      break;
    case LevelType::SnowCone:
      mission = "snowcone";
      alert = &PlayerData::SNOWCONEALERT;
      break;
    case LevelType::Waffle:
      mission = "waffle";
      alert = &PlayerData::WAFFLEALERT;
      break;
    default: engine::Log::Warning("StartLevel: no level of kind " + std::to_string(static_cast<int>(type))); co_return;
  }
  // Raised before the goal is drawn and the stage spawned, so listeners cannot read the new goal
  // yet.
  onLevelStarted.Invoke();
  // The unload at the last level's end ran while its pieces were still out; by now that level is
  // gone, so what only it used can go before this one reaches its heaviest stage.
  engine::SceneManager::UnloadUnusedAssetsAsync();
  // VIP levels are not reported and leave levelString alone. ChangeLevel likewise reports an end
  // only for the others, so starts and ends match.
  if (ISVIPLEVEL.Get() != 1) {
    AnalyticsManager::LevelStart(LEVELCOUNT.Get(), mission, "new");
    levelString = mission;
    ResetAlert(*alert);
  }
  CameraManager* cameras = CameraManager::Instance();
  // Where a kind has a goal, it is drawn before the stage is spawned or the screen told, so both
  // find the current one. Regular levels spawn no stage here, and ChangeLevel ends them through
  // the catalogues.
  switch (type) {
    case LevelType::Regular:
      DrawRegularGoal();
      Tell(coreLinks.screens.startRegularLevel, IsScoopLevel());
      break;
    case LevelType::Popsicle:
      DrawPopsicleGoal();
      SpawnLevel("Levels/PopsicleLevel");
      Tell(coreLinks.screens.startPopsicleLevel);
      break;
    case LevelType::IceCreamCone:
      DrawIceCreamGoal();
      SpawnLevel("Levels/IceCreamLevel");
      if (cameras) cameras->ActivateCamera(18);
      break;
    case LevelType::SnowCone:
      SpawnLevel("Levels/SnowConeLevel");
      if (cameras) cameras->ActivateCamera(25);
      break;
    case LevelType::Waffle:
      SpawnLevel("Levels/WaffleLevel");
      if (cameras) cameras->ActivateCamera(23);
      break;
    default: break;
  }
}

// Through the pool, as every spawn of the game; ChangeLevel destroys the copy, so each level of
// a kind starts from a fresh one.
void LevelManager::SpawnLevel(const std::string& path) {
  // If the prefab cannot be loaded, loadedLevel stays as it was, which is why ChangeLevel tests it
  // before destroying.
  if (const engine::Prefab* prefab = engine::Prefabs::Load(path)) loadedLevel = engine::PoolManager::Spawn(prefab);
}

void LevelManager::DrawRegularGoal() {
  const std::string& stored = REGULARGOAL.Get();
  if (!stored.empty()) {
    // The limits are the last members of the three enums, wider than what is drawn below: a stored
    // liquid may go up to 14, though new ones stop at 4.
    if (auto g = ParseGoal(stored, {14, 14, 8})) {
      currentRegularGoal = {IngredientType((*g)[0]), LiquidType((*g)[1]), CutType((*g)[2])};
      return;
    }
    engine::Log::Warning("stored regular goal '" + stored + "' is malformed; drawing a new one");
  }
  int ingredient = NewOrEarlier(GoalManager::INGREDIENTINDEX.Get(), ItemType::Ingredient);
  // LIQUIDINDEX 2 gives 3, StrawberryMilk being the last at 4; from index 4 on, any of the four
  // may come.
  int liquid = NextUpTo(GoalManager::LIQUIDINDEX.Get(), 4);
  int cut = NewOrEarlier(GoalManager::CUTINDEX.Get(), ItemType::CutType);
  // Stored as soon as it is drawn, so the same level started again finds this goal.
  REGULARGOAL.Set(GoalString(ingredient, liquid, cut));
  currentRegularGoal = {IngredientType(ingredient), LiquidType(liquid), CutType(cut)};
}

void LevelManager::DrawPopsicleGoal() {
  const std::string& stored = POPSICLEGOAL.Get();
  if (!stored.empty()) {
    if (auto g = ParseGoal(stored, {12, 12, 14})) {
      currentPopsicleGoal = {PopsicleMoldType((*g)[0]), PopsicleIngredientType((*g)[1]), PopsicleLiquidType((*g)[2])};
      return;
    }
    engine::Log::Warning("stored popsicle goal '" + stored + "' is malformed; drawing a new one");
  }
  int mold = NewOrEarlier(GoalManager::POPSICLEMOLDINDEX.Get(), ItemType::PopsicleMold);
  int ingredient = NextUpTo(GoalManager::POPSICLEINGREDIENTINDEX.Get(), 6);
  int liquidSeed = GoalManager::POPSICLELIQUIDINDEX.Get();
  // Not quite NextUpTo: index 9 leads to 10, Rainbow, but the random draw from then on stops at 9
  // and leaves it out.
  int liquid = liquidSeed < 10 ? liquidSeed + 1 : engine::Random::Range(1, 10);
  POPSICLEGOAL.Set(GoalString(mold, ingredient, liquid));
  currentPopsicleGoal = {PopsicleMoldType(mold), PopsicleIngredientType(ingredient), PopsicleLiquidType(liquid)};
}

void LevelManager::DrawIceCreamGoal() {
  const std::string& stored = ICECREAMGOAL.Get();
  if (!stored.empty()) {
    if (auto g = ParseGoal(stored, {9, 10, 12})) {
      currentIceCreamGoal = {IceCreamConeType((*g)[0]), IceCreamLiquidType((*g)[1]), IceCreamFillingType((*g)[2])};
      return;
    }
    engine::Log::Warning("stored ice-cream goal '" + stored + "' is malformed; drawing a new one");
  }
  int cone = NewOrEarlier(GoalManager::CONEMOLDINDEX.Get(), ItemType::IceCreamCone);
  // New goals use the first five liquids, up to Kiwi, and the first eight fillings, up to Orange.
  int liquid = NextUpTo(GoalManager::CONELIQUIDINDEX.Get(), 5);
  int filling = NextUpTo(GoalManager::CONEFILLINGINDEX.Get(), 8);
  ICECREAMGOAL.Set(GoalString(cone, liquid, filling));
  currentIceCreamGoal = {IceCreamConeType(cone), IceCreamLiquidType(liquid), IceCreamFillingType(filling)};
}

// Ends the level being played. True only when an ordinary level closed its day and the record was
// saved; a VIP level gives false.
bool LevelManager::ChangeLevel(bool unlock) {
  if (currentLevelType == LevelType::Regular) {
    Tell(coreLinks.catalogues.finishRegularLevel);
  } else if (loadedLevel) {
    engine::Destroy(loadedLevel.get());
    loadedLevel.reset();
  }
  // The record of a level is kept whole or not at all: a game killed halfway must find the level
  // before it or the level after it, never a day counted twice or a VIP item granted again.
  engine::PrefTransaction record;
  bool newDay = false;
  if (ISVIPLEVEL.Get() == 1) {
    RecordVIPLevel(true);
  } else {
    // Must come before CompleteLevel, which moves the stored position on to the next level. A
    // revenge item unlocked here takes the place of the ordinary unlock.
    if (IsRevengeLevel() && CompleteRevengeLevel()) unlock = false;
    // Sent before LEVELCOUNT grows, so the end carries the same number as the start.
    AnalyticsManager::LevelEnd(LEVELCOUNT.Get(), levelString, "new");
    newDay = CompleteLevel(unlock);
  }
  if (record.Commit()) return newDay;
  engine::Log::Error("level progression: the finished level could not be saved; it stays to be played");
  // CompleteLevel has already drawn the new state, so a refused record needs the display brought
  // back.
  ShowStoredDay();
  return false;
}

// The day display and the day list as the store holds them: at the start of the day, and after a
// record the store refused.
void LevelManager::ShowStoredDay() {
  // Empty progress means that no list has been stored, so a fresh one is written for the current
  // day.
  SetDayLevels(DAYLEVELPROGRESS.Get().empty());
  // DAYCOUNT counts from zero; the first day is shown as 1.
  Tell(coreLinks.screens.showDay, DAYCOUNT.Get() + 1);
  Tell(coreLinks.screens.showDayLevels, totalLevels, TOTALLEVELCOUNT.Get());
}

bool LevelManager::CompleteRevengeLevel() {
  Tell(coreLinks.tracks.revengeCashOfferEnds);
  // The index moves on before the unlock is asked for. From the last of five entries, 4 + 1 wraps
  // to 0.
  REVENGELEVELCOUNT.Set(Wrap(REVENGELEVELCOUNT.Get() + 1, RevengeLevelCountOfSet()));
  return Ask(coreLinks.tracks.unlockRevengeItem, false);
}

bool LevelManager::CompleteLevel(bool unlock) {
  Tell(coreLinks.tracks.levelFinished, unlock);
  // The level counts only grow, while the current indices go round their lists. Snow cones and
  // waffles keep neither.
  switch (currentLevelType) {
    case LevelType::Regular:
      REGULARLEVELCOUNT.Add(1);
      CURRENTREGULARLEVEL.Set(Wrap(CURRENTREGULARLEVEL.Get() + 1, regularLevels.size()));
      break;
    case LevelType::Popsicle:
      POPSICLELEVELCOUNT.Add(1);
      CURRENTPOPSICLELEVEL.Set(Wrap(CURRENTPOPSICLELEVEL.Get() + 1, popsicleLevels.size()));
      break;
    case LevelType::IceCreamCone:
      ICECREAMLEVELCOUNT.Add(1);
      CURRENTICECREAMLEVEL.Set(Wrap(CURRENTICECREAMLEVEL.Get() + 1, iceCreamLevels.size()));
      break;
    default: break;
  }
  // All three are emptied whatever kind was played, so the next level of each kind draws anew.
  REGULARGOAL.Set("");
  POPSICLEGOAL.Set("");
  ICECREAMGOAL.Set("");
  // Reads the level just finished, so it must come before CURRENTLEVEL is raised below. The VIP
  // level is then played next.
  if (const Level* level = CurrentLevelRecord(); level && level->isVIP) ISVIPLEVEL.Set(1);
  // Also tied to its place: LEVELCOUNT is 0 only while the very first level is being recorded.
  if (LEVELCOUNT.Get() == 0) PlayerData::SHOPUNLOCKED.Set(1);
  LEVELCOUNT.Add(1);
  CURRENTLEVEL.Add(1);
  TOTALLEVELCOUNT.Add(1);
  bool newDay = false;
  int day = CurrentDayIndex();
  // In a day of three levels, finishing the one at index 2 makes CURRENTLEVEL 3 and closes the
  // day. With no days at all, each level closes one.
  if (day < 0 || CURRENTLEVEL.Get() >= static_cast<int>(days[day].levels.size())) {
    DAYCOUNT.Add(1);
    // The last day repeats: with five days, 4 stays 4, while DAYCOUNT and the number shown go on
    // rising. The max keeps the index at 0 when there are no days.
    CURRENTDAY.Set(std::min(CURRENTDAY.Get() + 1, std::max(static_cast<int>(days.size()) - 1, 0)));
    CURRENTLEVEL.Set(0);
    TOTALLEVELCOUNT.Set(0);
    Tell(coreLinks.screens.showDay, DAYCOUNT.Get() + 1);
    Tell(coreLinks.screens.resetDayLevels);
    // Needs the new CURRENTDAY, because the fresh list takes its length from that day.
    SetDayLevels(true);
    newDay = true;
  }
  RedrawDayAndCustomers();
  return newDay;
}

// A VIP customer sent away: recorded whole, as a finished level is.
void LevelManager::CompleteVIPLevel(bool completed) {
  engine::PrefTransaction record;
  RecordVIPLevel(completed);
  if (!record.Commit()) engine::Log::Error("level progression: the VIP level's end could not be saved");
}

// Opens no transaction of its own: both callers hold one around it and commit afterwards.
// ISVIPLEVEL is cleared first, so the customers are redrawn as for an ordinary level.
void LevelManager::RecordVIPLevel(bool completed) {
  ISVIPLEVEL.Set(0);
  Tell(coreLinks.tracks.vipCashOfferEnds);
  VIPLEVELCOUNT.Add(1);
  Tell(coreLinks.tracks.vipLevelEnded, completed);
  RedrawDayAndCustomers();
}

void LevelManager::RedrawDayAndCustomers() {
  Tell(coreLinks.screens.showDayLevels, totalLevels, TOTALLEVELCOUNT.Get());
  if (CustomerManager* customers = CustomerManager::Instance()) customers->RandomizeCustomers();
}

const RevengeLevel* LevelManager::GetCurrentRevengeLevel() const {
  const auto* list = RevengeLevels();
  if (!list || list->empty()) return nullptr;
  int n = static_cast<int>(list->size());
  // The double remainder brings any stored index into the list: with five entries, 7 gives 2 and
  // -1 gives 4.
  return &(*list)[((REVENGELEVELCOUNT.Get() % n) + n) % n];
}

// This and the getters below look the entry up afresh, so their answers change as soon as the
// revenge index moves, and each has a neutral value for when there is no entry.
LevelType LevelManager::GetRevengeLevelType() const {
  auto* r = GetCurrentRevengeLevel();
  return r ? r->revengeLevelType : LevelType::None;
}
RevengeLevelScenario LevelManager::GetRevengeLevelScenario() const {
  auto* r = GetCurrentRevengeLevel();
  // This fallback looks the same as an entry whose scenario really is Regular; only
  // GetCurrentRevengeLevel tells them apart.
  return r ? r->revengeLevelScenario : RevengeLevelScenario::Regular;
}
RevengeType LevelManager::GetRevengeType() const {
  auto* r = GetCurrentRevengeLevel();
  return r ? r->revengeType : RevengeType::None;
}
std::string LevelManager::GetRevengeLevelSprite() const {
  auto* r = GetCurrentRevengeLevel();
  return r ? r->sprite : std::string();
}
RevengeGoalType LevelManager::GetRevengeLevelGoalType() const {
  auto* r = GetCurrentRevengeLevel();
  return r ? r->goalType : RevengeGoalType::None;
}
std::string LevelManager::GetRevengeLevelGoal() const {
  auto* r = GetCurrentRevengeLevel();
  return r ? r->goal : std::string();
}
const engine::Prefab* LevelManager::GetRevengeLevelCustomer() const {
  auto* r = GetCurrentRevengeLevel();
  // Null both without an entry and when the entry names no customer, so an empty path is not
  // handed to Load.
  return r && !r->customerGiver.empty() ? engine::Prefabs::Load(r->customerGiver) : nullptr;
}
const engine::Prefab* LevelManager::GetRevengeLevelReceiver() const {
  auto* r = GetCurrentRevengeLevel();
  return r && !r->customerReceiver.empty() ? engine::Prefabs::Load(r->customerReceiver) : nullptr;
}
std::string LevelManager::GetRevengeLevelDialogue() const {
  auto* r = GetCurrentRevengeLevel();
  return r ? r->requestDialogue : std::string();
}

}  // namespace game
