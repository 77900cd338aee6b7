// What each item button of a panel shows: the icon's tint and children 1 to 7, for every panel
// family on an ordinary, a VIP and a revenge level, over one fixture catalogue; and the day text
// of a day-locked button in English and in other languages.
#include "PanelFixture.h"

namespace game::testing {
namespace {

using Item = FixtureCatalogue::Item;

// The fixture's items, by id.
std::vector<Item> Items() {
  return {
      {.name = "New", .unlocked = true, .isNew = true},                // 0
      {.name = "Chosen", .unlocked = true, .recordRV = true},          // 1 with an unwatched video of its own
      {.name = "LockedVip", .vip = true, .day = 2},                    // 2
      {.name = "Vip", .unlocked = true, .vip = true},                  // 3
      {.name = "RevengeVideo", .revenge = true, .recordRV = true},     // 4
      {.name = "Revenge", .revenge = true},                            // 5
      {.name = "DayFour", .day = 4},                                   // 6
      {.name = "UnlockedRevenge", .unlocked = true, .revenge = true},  // 7
  };
}

struct Family {
  const char* name;
  PanelId panel;
  void (UIController::*fill)();
  std::vector<int> order;  // empty: every item in id order
  bool dayText;
  // By level, then item id: the icon ('W' white, 'L' the locked tint) and children 1 to 7 ('1'
  // shown, '0' hidden, '-' left as it was: shown). Items missing from the order are "".
  std::array<std::array<const char*, 8>, 3> expected;
};

class PanelSlotsTest : public PanelFixture {};

TEST_F(PanelSlotsTest, EachFamilyShowsTheBadgesOfItsRows) {
  //                       New         Chosen      LockedVip   Vip         RevengeVideo RevengeNoVid DayFour UnlockedRev
  const Family families[] = {
      {"ingredient",
       PanelId::Ingredient,
       &UIController::SetIngredientsPanel,
       {},
       true,
       {{{"W010000-", "W000010-", "L001000-", "W000000-", "W000011-", "W000001-", "L100000-", "W000000-"},
         {"W010000-", "W000010-", "W000110-", "W000110-", "W000011-", "W000001-", "L100000-", "W000000-"},
         {"W010000-", "W000010-", "L001000-", "W000000-", "W000011-", "W000001-", "L100000-", "W000001-"}}}},
      // No revenge badge: children 6 and 7 stay as they were.
      {"cut",
       PanelId::CutType,
       &UIController::SetCutTypePanel,
       {},
       true,
       {{{"W01000--", "W00000--", "L00100--", "W00000--", "W00001--", "W00000--", "L10000--", "W00000--"},
         {"W01000--", "W00000--", "W00011--", "W00011--", "W00001--", "W00000--", "L10000--", "W00000--"},
         {"W01000--", "W00000--", "L00100--", "W00000--", "W00001--", "W00000--", "L10000--", "W00000--"}}}},
      // Child 6 the highlight, hidden at opening; 7 the revenge badge.
      {"topping",
       PanelId::Topping,
       &UIController::SetToppingPanel,
       {},
       true,
       {{{"W0100000", "W0000000", "L0010000", "W0000000", "W0000101", "W0000001", "L1000000", "W0000000"},
         {"W0100000", "W0000000", "W0001100", "W0001100", "W0000101", "W0000001", "L1000000", "W0000000"},
         {"W0100000", "W0000000", "L0010000", "W0000000", "W0000101", "W0000001", "L1000000", "W0000001"}}}},
      // The same with the lock alone on day-locked buttons.
      {"popsicle topping",
       PanelId::PopsicleTopping,
       &UIController::SetPopsicleToppingPanel,
       {},
       false,
       {{{"W0100000", "W0000000", "L0010000", "W0000000", "W0000101", "W0000001", "L1000000", "W0000000"},
         {"W0100000", "W0000000", "W0001100", "W0001100", "W0000101", "W0000001", "L1000000", "W0000000"},
         {"W0100000", "W0000000", "L0010000", "W0000000", "W0000101", "W0000001", "L1000000", "W0000001"}}}},
      // Never a video badge on unlocked or VIP syrups; the button of record 0 shows as chosen.
      {"snow cone",
       PanelId::SnowConeSyrup,
       &UIController::SetSnowConeSyrupPanel,
       {},
       true,
       {{{"W0000010", "W0000000", "L0010000", "W0000000", "W0000101", "W0000001", "L1000000", "W0000000"},
         {"W0000010", "W0000000", "W0001000", "W0001000", "W0000101", "W0000001", "L1000000", "W0000000"},
         {"W0000010", "W0000000", "L0010000", "W0000000", "W0000101", "W0000001", "L1000000", "W0000001"}}}},
      // No videos and no revenge branch: a locked revenge item is day-locked. Six buttons only.
      {"direct",
       PanelId::WaffleMold,
       &UIController::SetWaffleMoldPanel,
       {0, 1, 2, 3, 4, 6},
       true,
       {{{"W01000--", "W00000--", "L00100--", "W00000--", "L10000--", "", "L10000--", ""},
         {"W01000--", "W00000--", "W00010--", "W00010--", "L10000--", "", "L10000--", ""},
         {"W01000--", "W00000--", "L00100--", "W00000--", "L10000--", "", "L10000--", ""}}}},
  };
  const Level levels[] = {Level::Ordinary, Level::VIP, Level::Revenge};
  const char* levelNames[] = {"an ordinary", "a VIP", "a revenge"};
  Boot(3);
  for (const Family& f : families) {
    for (int l = 0; l < 3; ++l) {
      SCOPED_TRACE(std::string(f.name) + " on " + levelNames[l] + " level");
      PlayOn(levels[l]);
      FixtureCatalogue& c = Fixture(RowOf(f.panel).catalogue, Items(), f.order);
      // Every child shown and an old text, so that what the panel leaves alone shows.
      for (engine::GameObject* b : Buttons(f.panel)) {
        for (int child = 1; child < 8; ++child) Slot(b, child)->SetActive(true);
        Slot(b, 1)->GetComponentInChildren<engine::Text>(true)->text = "OLD";
      }
      (UI().*f.fill)();
      ASSERT_TRUE(Open(f.panel));
      for (size_t p = 0; p < c.order.size(); ++p) {
        int id = c.order[p];
        engine::GameObject* b = ButtonAt(f.panel, static_cast<int>(p));
        std::string want = f.expected[l][id];
        SCOPED_TRACE(c.items[id].name);
        ASSERT_EQ(want.size(), 8u);
        EXPECT_TRUE(b->activeSelf());
        EXPECT_EQ(Slot(b, 0)->GetComponent<engine::Image>()->sprite, c.items[id].icon);
        EXPECT_EQ(IconColour(b), want[0] == 'W' ? engine::Colors::White : UI().scrollBarLockedColour);
        std::string got(1, want[0]);
        for (int child = 1; child < 8; ++child) got += SlotShown(b, child) ? (want[child] == '-' ? '-' : '1') : '0';
        EXPECT_EQ(got, want);
        if (want[1] == '1') {
          EXPECT_EQ(DayText(b), f.dayText ? "DAY " + std::to_string(c.items[id].day) : "OLD");
        }
      }
      for (size_t p = c.order.size(); p < Buttons(f.panel).size(); ++p)
        EXPECT_FALSE(ButtonAt(f.panel, static_cast<int>(p))->activeSelf()) << "surplus button " << p;
      PanelOf(f.panel)->SetActive(false);
    }
  }
}

TEST_F(PanelSlotsTest, TheDayTextIsTheDayFormatOfTheLanguage) {
  struct Case {
    const char* language;
    const char* text;
  };
  for (const Case& c : {Case{"", "DAY 4"}, Case{"de", "TAG 4"}, Case{"ja", "4日目"}}) {
    SCOPED_TRACE(c.language);
    Boot(3, c.language);
    Fixture(ItemType::Liquid, {{.name = "DayFour", .day = 4}});
    UI().SetLiquidPanel();
    EXPECT_EQ(DayText(ButtonAt(PanelId::Liquid, 0)), c.text);
    Restart();
  }
}

// A card names its item in the player's language unless a lock covers it; on a first level a hand
// points at the first item the player may take, and on later levels at none.
TEST_F(PanelSlotsTest, CardsNameTheirItemsAndAFirstLevelPointsAtTheFirstFreeOne) {
  struct Case {
    const char* language;
    int count;
    const char* name;
    int pointedAt;  // -1: no hand
  };
  for (const Case& c :
       {Case{"en", 0, "CANDY BUTTONS", 1}, Case{"de", 0, "ZUCKERKNÖPFE", 1}, Case{"en", 3, "CANDY BUTTONS", -1}}) {
    SCOPED_TRACE(::testing::Message() << c.language << " at count " << c.count);
    Boot(c.count, c.language);
    Fixture(ItemType::Liquid, {{.name = "DayFour", .day = 4},
                               {.name = "Candy Buttons", .unlocked = true},
                               {.name = "Candy Buttons", .unlocked = true}});
    UI().SetLiquidPanel();
    ASSERT_TRUE(Open(PanelId::Liquid));
    for (int p = 0; p < 3; ++p) {
      engine::Transform* card = ButtonAt(PanelId::Liquid, p)->transform();
      engine::GameObject* name = card->Find("Name")->gameObject();
      EXPECT_EQ(name->activeSelf(), p != 0) << "card " << p << ": the day lock covers the name";
      if (p != 0) {
        EXPECT_EQ(name->GetComponent<engine::Text>()->text, c.name) << "card " << p;
      }
      EXPECT_EQ(card->Find("Hint")->gameObject()->activeSelf(), p == c.pointedAt) << "card " << p;
    }
    Restart();
  }
}

}  // namespace
}  // namespace game::testing
