// The item-selection panels of the real "Level" scene over a fixture catalogue whose answers the
// test sets item by item, with helpers to reach a panel's buttons and their children, and to set
// up an ordinary, a VIP or a revenge level.
#pragma once
#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "engine/core/Assets.h"
#include "engine/services/Ads.h"
#include "game/catalogues/Catalogue.h"
#include "game/catalogues/CatalogueRegistry.h"
#include "game/core/RevengeLevelManager.h"
#include "game/ui/PanelTable.h"

namespace game::testing {

// A catalogue that answers what each item says and records what the panels ask of it.
class FixtureCatalogue final : public engine::Component, public Catalogue {
 public:
  struct Item {
    std::string name;
    bool unlocked = false, isNew = false, vip = false, revenge = false, recordRV = false, watched = false;
    int day = 0;
    Icon icon = std::make_shared<engine::Sprite>();
  };
  ItemType type = ItemType::Ingredient;
  std::vector<Item> items;
  std::vector<int> order;  // the panel order
  int goal = -1;
  std::vector<int> picks;  // Select, oldest first
  int resets = 0, impressions = 0;

  ItemType itemType() const override { return type; }
  const char* catalogueName() const override { return "FixtureCatalogue"; }
  bool Offers(CatalogueOp) const override { return true; }
  int Count() const override { return static_cast<int>(items.size()); }
  std::string RecordName(int id) const override { return Valid(id) ? items[id].name : ""; }
  Icon RecordIcon(int id) const override { return Valid(id) ? items[id].icon : nullptr; }
  bool RecordIsVIP(int id) const override { return Valid(id) && items[id].vip; }
  bool RecordIsRV(int id) const override { return Valid(id) && items[id].recordRV; }
  void Init() override {}
  void SetData() override {}
  void SetItemUnlock(int id, int unlock) override {
    if (Valid(id)) items[id].unlocked = unlock == 1;
  }
  void UnlockAll() override {}
  bool CheckItemUnlocked(int id) const override { return Valid(id) && items[id].unlocked; }
  bool IsNew(int id) const override { return Valid(id) && items[id].isNew; }
  bool IsRevenge(int id) const override { return Valid(id) && items[id].revenge; }
  bool IsVIPLevel(int id) const override { return RecordIsVIP(id) && LevelManager::ISVIPLEVEL.Get() == 1; }
  // Its own video rule: an unwatched record video, or a VIP item on a VIP level with the switch.
  bool IsRV(int id) const override {
    return Valid(id) &&
           ((items[id].recordRV && !items[id].watched) || (PlayerData::RVINGREDIENTSVIP.Get() == 1 && IsVIPLevel(id)));
  }
  bool IsRVWatched(int id) const override { return Valid(id) && items[id].watched; }
  void ResetRVWatched() override { ++resets; }
  int GetDayToUnlock(int id) const override { return Valid(id) ? items[id].day : 0; }
  Icon GetIcon(int) const override { return nullptr; }
  std::string GetLocation(int id) const override { return "fixture_" + RecordName(id); }
  void RVImpression() override { ++impressions; }
  std::vector<int> GetOrder() const override { return order; }
  int GetGoalId() const override { return goal; }
  void Select(int id) override { picks.push_back(id); }

 private:
  bool Valid(int id) const { return id >= 0 && id < Count(); }
};

class PanelFixture : public ScreenFixture {
 protected:
  enum class Level { Ordinary, VIP, Revenge };

  // The fixture catalogue in place of the scene's catalogue of that kind.
  FixtureCatalogue& Fixture(ItemType type, std::vector<FixtureCatalogue::Item> items, std::vector<int> order = {}) {
    auto* c = engine::GameObject::Create("FixtureCatalogue")->AddComponent<FixtureCatalogue>();
    c->type = type;
    c->items = std::move(items);
    if (order.empty())
      for (int i = 0; i < c->Count(); ++i) order.push_back(i);
    c->order = std::move(order);
    CatalogueRegistry::Register(type, c, c);
    return *c;
  }

  // Day 3's third level is a revenge level; a VIP level turns "RvIngredientsVIP" on with it.
  static void PlayOn(Level level) {
    LevelManager::ISVIPLEVEL.Set(level == Level::VIP ? 1 : 0);
    PlayerData::RVINGREDIENTSVIP.Set(level == Level::VIP ? 1 : 0);
    LevelManager::CURRENTDAY.Set(level == Level::Revenge ? 2 : 1);
    LevelManager::CURRENTLEVEL.Set(level == Level::Revenge ? 2 : 0);
    ASSERT_EQ(LM().IsRevengeLevel(), level == Level::Revenge);
  }
  // The revenge level in play asks for that goal.
  static void RevengeGoal(RevengeGoalType type, const std::string& goal, LevelType kind = LevelType::Regular) {
    RevengeLevelManager::Instance()->revengeLevels = {
        RevengeLevel{.revengeLevelType = kind, .revengeType = RevengeType::Poop, .goalType = type, .goal = goal}};
  }

  static engine::Ref<engine::GameObject> PanelOf(PanelId id) { return UI().*(RowOf(id).panel); }
  // A panel's item buttons: its scroll view's content, or the cut panel's child 1.
  static std::vector<engine::GameObject*> Buttons(PanelId id) {
    std::vector<engine::GameObject*> out;
    engine::GameObject* panel = PanelOf(id).get();
    engine::GameObject* parent = nullptr;
    if (auto* scroll = panel->GetComponentInChildren<engine::ScrollRect>(true))
      parent = scroll->content->gameObject();
    else
      parent = panel->transform()->GetChild(1)->gameObject();
    for (engine::Transform* t : parent->transform()->children()) out.push_back(t->gameObject());
    return out;
  }
  static engine::GameObject* ButtonAt(PanelId id, int position) {
    return Buttons(id).at(static_cast<size_t>(position));
  }
  static engine::GameObject* Slot(engine::GameObject* button, int child) {
    return button->transform()->GetChild(child)->gameObject();
  }
  static bool SlotShown(engine::GameObject* button, int child) { return Slot(button, child)->activeSelf(); }
  static engine::Color IconColour(engine::GameObject* button) {
    return Slot(button, 0)->GetComponent<engine::Image>()->color;
  }
  static std::string DayText(engine::GameObject* button) {
    return Slot(button, 1)->GetComponentInChildren<engine::Text>(true)->text;
  }
  static engine::GameObject* NoVideoTint(engine::GameObject* button) {
    return Slot(button, 5)->transform()->GetChild(0)->GetChild(0)->gameObject();
  }
  // A press of the button at that position, as the finger's click delivers it.
  static void Tap(PanelId id, int position) { ButtonAt(id, position)->GetComponent<engine::Button>()->Press(); }
  static bool Open(PanelId id) { return PanelOf(id)->activeSelf(); }
  // The placements of the ads that really opened, oldest first.
  static std::vector<std::string> AdsShown() {
    std::vector<std::string> out;
    for (const auto& s : engine::services::Ads::History()) out.push_back(s.placement);
    return out;
  }
};

// A player in the middle of day 2 whose level has started: the gameplay screen with the panels is
// up.
class PlayingFixture : public PanelFixture {
 protected:
  void SetUp() override {
    PanelFixture::SetUp();
    Boot(3);
    UI().GameplayScreen->SetActive(true);
  }
};

}  // namespace game::testing
