// Where the player stands: the days and their levels, the completed-level counts, whether the
// next level is a VIP or a revenge level, the goals of the level kinds and whether the current
// customer is satisfied. Starts each level by its kind and records each finished one.
// Survives scene loads; its start-up work runs on the first frame of every "Level" scene.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "game/core/LevelRecords.h"
#include "game/core/PersistedProperty.h"
#include "game/core/Singleton.h"

namespace game {

class LevelManager : public engine::Component, public Singleton<LevelManager> {
 public:
  // Designer's data.
  std::vector<Days> days;
  std::vector<RegularLevelProperties> regularLevels;
  std::vector<PopsicleLevelProperties> popsicleLevels;
  std::vector<IceCreamLevelProperties> iceCreamLevels;

  // Run-time state.
  std::vector<int> totalLevels;  // one entry per level of the current day
  bool customerSatisfied = true;
  bool revengeSatisfied = false;
  engine::Ref<engine::GameObject> loadedLevel;
  LevelType currentLevelType = LevelType::None;
  RegularGoalProperties currentRegularGoal;
  PopsicleGoalProperties currentPopsicleGoal;
  IceCreamGoalProperties currentIceCreamGoal;
  bool initComplete = false;
  std::string levelString;  // the analytics mission type of the level in play

  // Raised whenever StartLevel begins a level, VIP levels included.
  static inline engine::Event<> onLevelStarted;

  static inline PersistedInt CURRENTDAY{"NDay", 0, kMaxCount};
  static inline PersistedInt DAYCOUNT{"NDayCount", 0, kMaxCount};
  static inline PersistedInt LEVELCOUNT{"NlevelCount", 0, kMaxCount};
  // The mission the analytics events name: the level last started.
  static int LastMission() { return LEVELCOUNT.Get() - 1; }
  static inline PersistedInt CURRENTLEVEL{"NLevel", 0, kMaxCount};
  static inline PersistedInt TOTALLEVELCOUNT{"NtotalLevelCount", 0, kMaxCount};
  static inline PersistedInt REGULARLEVELCOUNT{"NregularLevelCount", 0, kMaxCount};
  static inline PersistedInt POPSICLELEVELCOUNT{"NpopsicleLevelCount", 0, kMaxCount};
  static inline PersistedInt ICECREAMLEVELCOUNT{"NIceCreamLevelCount", 0, kMaxCount};
  static inline PersistedInt CURRENTREGULARLEVEL{"NRegularLevel", 0, kMaxCount};
  static inline PersistedInt CURRENTPOPSICLELEVEL{"NcurrentPopsicleLevel", 0, kMaxCount};
  static inline PersistedInt CURRENTICECREAMLEVEL{"NCurrentIceCreamLevel", 0, kMaxCount};
  static inline PersistedInt VIPLEVELCOUNT{"VIPLevelCount", 0, kMaxCount};
  static inline PersistedInt ISVIPLEVEL{"IsVipLevel"};
  static inline PersistedInt REVENGELEVELCOUNT{"RevengeLevelCount", 0, kMaxCount};
  static inline PersistedString DAYLEVELPROGRESS{"NdayLevelProgress"};
  static inline PersistedString REGULARGOAL{"regularGoal"};
  static inline PersistedString POPSICLEGOAL{"popsicleGoal"};
  static inline PersistedString ICECREAMGOAL{"iceCreamGoal"};
  static inline PersistedInt LEVELDATASET{"LevelDataSet"};
  static inline PersistedInt REVENGECOUNTSET{"RevengeCountSet"};

  // Starts a level of the kind after delay seconds; the caller runs it as its routine.
  engine::Routine StartLevel(LevelType type, float delay);
  // Records the finished level; unlock: the level track has an item for it. True when a new
  // day began.
  bool ChangeLevel(bool unlock);
  bool CompleteLevel(bool unlock);
  void CompleteVIPLevel(bool completed);
  // Brings the day on once per scene: the first customer, the counter camera, the day display.
  void Init();

  bool IsRevengeLevel() const;
  bool IsSnowConeLevel() const { return SpecialCount(2); }
  bool IsWaffleLevel() const { return SpecialCount(4); }
  bool IsScoopLevel() const { return SpecialCount(6); }
  bool IsConeLevel() const { return SpecialCount(8); }
  bool IsPopsicleLevel() const { return false; }
  bool IsSatisfied() const { return IsRevengeLevel() ? revengeSatisfied : customerSatisfied; }
  int GetStars() const { return IsSatisfied() ? 3 : 2; }
  void UpdateCustomerSatisfaction() { customerSatisfied = false; }
  void UpdateRevengeCustomerSatisfaction() { revengeSatisfied = true; }

  // The revenge level at the current revenge index; nullptr when the live set is empty.
  const RevengeLevel* GetCurrentRevengeLevel() const;
  LevelType GetRevengeLevelType() const;
  RevengeLevelScenario GetRevengeLevelScenario() const;
  RevengeType GetRevengeType() const;
  std::string GetRevengeLevelSprite() const;
  RevengeGoalType GetRevengeLevelGoalType() const;
  std::string GetRevengeLevelGoal() const;
  const engine::Prefab* GetRevengeLevelCustomer() const;
  const engine::Prefab* GetRevengeLevelReceiver() const;
  std::string GetRevengeLevelDialogue() const;

  const RegularGoalProperties& GetCurrentRegularGoal() const { return currentRegularGoal; }
  const PopsicleGoalProperties& GetCurrentPopsicleGoal() const { return currentPopsicleGoal; }
  const IceCreamGoalProperties& GetCurrentIceCreamGoal() const { return currentIceCreamGoal; }

  // The day's level list: a fresh one (stored) with reset, else the stored one.
  void SetDayLevels(bool reset);
  // The level record at the current day and level, or nullptr past the end of the day.
  const Level* CurrentLevelRecord() const;

  void OnCreated() override;
  void OnFrame() override;

 private:
  bool SpecialCount(int count) const { return LEVELCOUNT.Get() == count && ISVIPLEVEL.Get() == 0; }
  int CurrentDayIndex() const;
  void StartUp();
  void RevengeCheck();
  bool CompleteRevengeLevel();
  void RecordVIPLevel(bool completed);
  void RedrawDayAndCustomers();
  void ShowStoredDay();
  void DrawRegularGoal();
  void DrawPopsicleGoal();
  void DrawIceCreamGoal();
  void SpawnLevel(const std::string& path);

  int startedScene_ = 0;          // handle of the scene whose start-up has run
  int revengeCountApplied_ = -1;  // revenge count the last check accounted for, this start-up
};

}  // namespace game
