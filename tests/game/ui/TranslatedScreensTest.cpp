// Every screen and overlay of the screen controller, opened the way the game opens them, in each
// of the twelve languages: no label asks for a text its table lacks, in the languages of another
// script no text the code writes is left in English, and every shown text fits its rect, stays on
// the screen and runs into no picture or button beside it.
#include <set>

#include "PanelFixture.h"
#include "engine/services/Analytics.h"
#include "engine/store/Clock.h"
#include "engine/text/Unicode.h"
#include "engine/ui/Font.h"
#include "engine/ui/UI.h"
#include "game/core/CustomerData.h"
#include "game/core/CustomerManager.h"
#include "game/core/Debug_LocaliziationButton.h"
#include "game/core/LocalizedLabel.h"
#include "game/core/MainManager.h"
#include "game/core/RevengeLevelManager.h"
#include "game/core/ScreenshotManager.h"
#include "game/core/SystemLanguageScript.h"
#include "game/core/TimeManager.h"
#include "game/progression/DailyUnlockManager.h"
#include "game/progression/RevengeUnlockManager.h"
#include "game/progression/UnlockItemLoading.h"
#include "game/progression/UpgradeManager.h"
#include "game/shop/RewardedVideo.h"
#include "game/shop/ShopManager.h"
#include "game/shop/ShopUIButton.h"
#include "tests/game/ui/FixtureDessert.h"
#include "tests/game/ui/TextFit.h"

namespace game::testing {
namespace {

using L = LocalizationLanguageEnum;
namespace Analytics = engine::services::Analytics;

struct Language {
  const char* shortForm;  // as --lang takes it
  L language;
  // The script every text of the language shows at least one letter of; none for Latin.
  std::vector<std::pair<char32_t, char32_t>> script;
};

const Language kLanguages[] = {
    {"en", L::English, {}},
    {"zh_TW", L::Chinese_Traditional, {{0x4E00, 0x9FFF}}},
    {"zh_CN", L::Chinese_Simplified, {{0x4E00, 0x9FFF}}},
    {"fr", L::French, {}},
    {"de", L::German, {}},
    {"it", L::Italian, {}},
    {"ja", L::Japanese, {{0x3040, 0x30FF}, {0x4E00, 0x9FFF}}},
    {"kr", L::Korean, {{0xAC00, 0xD7A3}}},
    {"pt_BR", L::Portuguese_Brazil, {}},
    {"ru", L::Russian, {{0x0400, 0x04FF}}},
    {"es_ES", L::Spanish_Spain, {}},
    {"tr", L::Turkish, {}},
};

// The panels' fill operations, as the level flows call them.
struct PanelFill {
  PanelId id;
  void (UIController::*fill)();
};
using U = UIController;
constexpr PanelFill kPanelFills[] = {
    {PanelId::Ingredient, &U::SetIngredientsPanel},
    {PanelId::Liquid, &U::SetLiquidPanel},
    {PanelId::CutType, &U::SetCutTypePanel},
    {PanelId::Topping, &U::SetToppingPanel},
    {PanelId::Scoop, &U::SetScoopPanel},
    {PanelId::PopsicleMold, &U::SetPopsicleMoldPanel},
    {PanelId::PopsicleIngredient, &U::SetPopsicleIngredientPanel},
    {PanelId::PopsicleLiquid, &U::SetPopsicleLiquidPanel},
    {PanelId::PopsicleTopping, &U::SetPopsicleToppingPanel},
    {PanelId::IceCreamCone, &U::SetIceCreamConePanel},
    {PanelId::IceCreamLiquid, &U::SetIceCreamLiquidPanel},
    {PanelId::IceCreamFilling, &U::SetIceCreamFillingPanel},
    {PanelId::IceCreamDip, &U::SetIceCreamDipPanel},
    {PanelId::WaffleIngredient, &U::SetWaffleIngredientPanel},
    {PanelId::WaffleMold, &U::SetWaffleMoldPanel},
    {PanelId::WaffleSpread, &U::SetWaffleSpreadPanel},
    {PanelId::WaffleWhippedCream, &U::SetWaffleWhippedCreamPanel},
    {PanelId::SnowConeSyrup, &U::SetSnowConeSyrupPanel},
};
static_assert(std::size(kPanelFills) == kPanelCount);

void PrintTo(const Language& l, std::ostream* out) { *out << l.shortForm; }

bool IsLatinLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

class TranslatedScreensTest : public PanelFixture, public ::testing::WithParamInterface<Language> {
 protected:
  static engine::GameObject* Canvas() { return UI().MainMenu->transform()->parent()->gameObject(); }

  // A frame for the newly shown labels to write their texts, then a failure for every missing or
  // empty text reported since the last look, for every shown text that does not fit (each fault
  // once), and for every shown text left in English.
  void Look(const std::string& screen, engine::GameObject* canvas = nullptr) {
    eng->Step();
    if (!canvas) canvas = Canvas();
    for (const std::string& fault : TextFaults(canvas, Development))
      if (faults_.insert(fault).second) ADD_FAILURE() << screen << ": " << fault;
    const auto& events = Analytics::Events();
    for (; seen_ < events.size(); ++seen_) {
      const Analytics::Record& e = events[seen_];
      if (e.name == "localizationManager_key_not_exist" || e.name == "localizationManager_empty_key_value")
        ADD_FAILURE() << screen << ": " << e.name << " '" << e.params.value("tempLocalizedString", "") << "' at "
                      << e.params.value("gameObjectPath", "");
    }
    // Languages the bold face writes whole keep the one weight of the interface's captions.
    const bool bold = GetParam().script.empty() || GetParam().script[0].first == 0x0400;
    for (engine::Text* text : canvas->GetComponentsInChildren<engine::Text>()) {
      if (!bold || !text->gameObject()->activeInHierarchy() || text->text.empty() || Development(text->gameObject()))
        continue;
      std::string path = LocalizationManager::GetGameObjectPath(text->gameObject());
      if (text->font != engine::Fonts::Bold() && faults_.insert("weight " + path).second)
        ADD_FAILURE() << screen << ": '" << text->text << "' at " << path << " is not in the captions' bold weight";
    }
    if (GetParam().script.empty()) return;
    for (engine::Text* text : canvas->GetComponentsInChildren<engine::Text>()) {
      if (!text->gameObject()->activeInHierarchy() || Development(text->gameObject())) continue;
      bool latin = false, own = false;
      for (char32_t c : engine::DecodeUtf8(text->text)) {
        latin |= IsLatinLetter(c);
        for (auto [lo, hi] : GetParam().script) own |= c >= lo && c <= hi;
      }
      std::string path = LocalizationManager::GetGameObjectPath(text->gameObject());
      if (latin && !own && text->text != "VIP" && english_.insert(path + text->text).second)
        ADD_FAILURE() << screen << ": '" << text->text << "' left in English at " << path;
    }
  }

  // The development row names the languages in their own words and the current one in English.
  static bool Development(engine::GameObject* go) {
    return go->GetComponentInParent<Debug_LocaliziationButton>() || go->GetComponent<SystemLanguageScript>();
  }

  // Presses every shown button of the panel whose item is locked and not the level's to have:
  // each answers with the day or the VIP alert, never with a pick.
  void PressLockedItems(PanelId id, const std::string& screen) {
    Catalogue* c = CatalogueRegistry::Get(RowOf(id).catalogue);
    if (!c || RowOf(id).kind == PanelKind::Plain) return;
    const std::vector<int> order = c->GetOrder();
    const auto buttons = Buttons(id);
    for (size_t p = 0; p < order.size() && p < buttons.size(); ++p) {
      int item = order[p];
      if (c->CheckItemUnlocked(item) || c->IsVIPLevel(item) || c->IsRevenge(item) || c->IsRVWatched(item)) continue;
      buttons[p]->GetComponent<engine::Button>()->Press();
      ASSERT_TRUE(Open(id)) << screen << ": a locked item was picked";
      Look(screen + ", locked item " + std::to_string(item) + " pressed");
      for (engine::Transform* alert : Canvas()->transform()->Find("Alerts")->children())
        alert->gameObject()->SetActive(false);  // one alert at a time, as a player meets them
    }
  }

  // Switches scenes and waits for the new one, as loaded afresh.
  bool Load(const std::string& scene) {
    MainManager::SwitchScene(scene);
    bool began = false;
    return StepUntil([&] {
      began |= !MainManager::Instance()->loadingSceneName().empty();
      return began && MainManager::Instance()->loadingSceneName().empty() && ActiveScene() == scene;
    });
  }

  size_t seen_ = 0;                // analytics events already looked at
  std::set<std::string> english_;  // texts reported as English, by path and text
  std::set<std::string> faults_;   // fitting faults already reported
};

TEST_P(TranslatedScreensTest, EveryScreenFindsAndFitsAllItsTexts) {
  Boot(3, GetParam().shortForm);
  ASSERT_EQ(LocalizationManager::Instance()->Language(), GetParam().language);
  Look("the counter");

  // The main menu with every side button, over the ordinary start screen.
  PlayerData::SHOPUNLOCKED.Set(1);
  PlayerData::UPGRADESUNLOCKED.Set(1);
  PlayerData::SAVECREATION.Set(1);
  ScreenshotManager::SCREENSHOTINDEX.Set(6);
  DailyUnlockManager::Instance()->dailyItems.push_back({"coins", DailyItemType::Cash, 100, nullptr});
  UI().ToggleMainMenuScreen(true, true);
  ASSERT_TRUE(Shown(UI().PlayButton));
  ASSERT_TRUE(Shown(UI().startScreenUnlockItemLoading));
  for (const auto* button :
       {&UI().shopButton, &UI().upgradeItemButton, &UI().dailyRewardButton, &UI().screenshotButton})
    ASSERT_TRUE(Shown(*button));
  // The request is drawn at random: enough draws to put each on the bubble, looking at each new one.
  std::set<std::string> requests;
  for (int draw = 0; draw < 60; ++draw) {
    UI().ToggleMainMenuScreen(true, true);
    if (requests.insert(UI().customerBubbleText->text).second)
      Look("start screen, request " + UI().customerBubbleText->text);
  }

  UI().ToggleSettingsMenu(true);
  Look("settings");
  UI().ToggleSettingsMenu(false);

  UI().ActivateRateUs();
  ASSERT_TRUE(Shown(UI().RateUsRewardScreen));
  Look("rate-us reward");
  UI().FinishRateUsReward();

  UI().ToggleScreenshotScreen(true);
  Look("gallery");
  UI().ToggleScreenshotScreen(false);

  // The daily-reward screen in both layouts: the free claim, the video claim under its countdown,
  // every reward taken; and the pop-up of a granted item.
  auto& rewards = DailyUnlockManager::Instance()->dailyItems;
  while (rewards.size() < 5) rewards.push_back({"coins", DailyItemType::Cash, 100, nullptr});
  engine::Clock::SetNow({2024, 3, 10, 9, 30, 0});
  TimeManager::Instance()->SetTime();  // the next free claim at midnight
  struct DailyState {
    const char* name;
    int index, freeClaimed;
  };
  for (bool isNew : {false, true}) {
    UI().isNew = isNew;
    for (const DailyState& d : {DailyState{"free claim", 3, 0}, {"video claim", 3, 1}, {"all taken", 100, 1}}) {
      DailyUnlockManager::DAILYITEMINDEX.Set(d.index);
      DailyUnlockManager::DAILYITEMUNLOCKED.Set(d.freeClaimed);
      DailyUnlockManager::DAILYRVWATCHED.Set(0);
      UI().ToggleDailyRewardScreen(true);
      Look(std::string("daily reward, ") + d.name + (isNew ? ", newer layout" : ""));
    }
  }
  UI().StartRoutine(UI().ShowDailyItemUnlock(nullptr));
  ASSERT_TRUE(Shown(UI().dailyItemUnlock));
  Look("daily reward, an item granted");
  UI().ToggleDailyRewardScreen(false);
  engine::Clock::UseSystem();

  // The upgrade screen on each tab, the locked tabs with their days, and a complete group.
  UI().ToggleUpgradeShop(true);
  Look("upgrades");
  for (int tab = 0; tab < 3; ++tab) {
    UI().OpenUpgradeShop(tab);
    Look("upgrades, tab " + std::to_string(tab));
  }
  UpgradeManager::HANDSINDEX.Set(
      static_cast<int>(UpgradeManager::Instance()->GetItemProperties(UpgradeItemType::Hand)->size()));
  UI().OpenUpgradeShop(1);
  ASSERT_TRUE(Shown(UI().unlockUpradeButton->transform()->GetChild(1)->gameObject()));
  Look("upgrades, hands complete");
  UI().ToggleUpgradeShop(false);

  // The VIP start screen, with the video asked for on Play and without.
  LevelManager::ISVIPLEVEL.Set(1);
  for (int switchValue : {0, 1}) {
    PlayerData::RVINGREDIENTSVIP.Set(switchValue);
    UI().ToggleMainMenuScreen(true, true);
    ASSERT_TRUE(Shown(UI().VIPPlayButton));
    Look("VIP start screen " + std::to_string(switchValue));
  }
  LevelManager::ISVIPLEVEL.Set(0);
  PlayerData::RVINGREDIENTSVIP.Set(0);

  // The revenge start screen of every story, with the track's item and without.
  PlayOn(Level::Revenge);
  const size_t stories = RevengeLevelManager::Instance()->revengeLevels.size();
  ASSERT_GT(stories, 0u);
  for (size_t story = 0; story < stories; ++story) {
    LevelManager::REVENGELEVELCOUNT.Set(static_cast<int>(story));
    UI().ToggleMainMenuScreen(true, true);
    ASSERT_TRUE(Shown(UI().RevengePlayButton));
    ASSERT_TRUE(Shown(UI().RevengeBonusWithUnlock));
    Look("revenge start screen " + std::to_string(story));
  }
  RevengeUnlockManager::Instance()->unlockProperties.clear();
  UI().ToggleMainMenuScreen(true, true);
  ASSERT_TRUE(Shown(UI().RevengePlayButton));
  ASSERT_FALSE(Shown(UI().RevengeBonusWithoutUnlock)) << "a complete track promises no bonus";
  Look("revenge start screen, track complete");
  PlayOn(Level::Ordinary);

  // The level-kind menu with its kinds locked and marked new, and a locked kind pressed.
  UI().ToggleMainMenuScreen(true, true);
  for (PersistedInt* kind : {&PlayerData::POPSICLEUNLOCKED, &PlayerData::CONEUNLOCKED, &PlayerData::SNOWCONEUNLOCKED,
                             &PlayerData::WAFFLEUNLOCKED})
    kind->Set(0);
  for (PersistedInt* alert : {&PlayerData::REGULARALERT, &PlayerData::POPSICLEALERT, &PlayerData::ICECREAMALERT,
                              &PlayerData::SNOWCONEALERT, &PlayerData::WAFFLEALERT})
    alert->Set(1);
  UI().StartGame();
  ASSERT_TRUE(Shown(UI().GameplayMenu));
  Look("level-kind menu");
  for (LevelType locked : {LevelType::Popsicle, LevelType::SnowCone}) {
    UI().StartLevel(locked);
    ASSERT_TRUE(Shown(UI().gameplayUnlockAlert));
    Look("level-kind menu, a locked kind pressed");
    UI().gameplayUnlockAlert->SetActive(false);
  }
  UI().GameplayMenu->SetActive(false);

  // The gameplay screen's overlays, as the level flows show them, over the customer at the
  // counter: a level leaves only the customer's bubble of the main menu.
  ASSERT_TRUE(StepUntil(
      [] {
        CustomerManager* c = CustomerManager::Instance();
        return c && c->customer && CustomerData::CURRENTCUSTOMERSTATE.Get() == CustomerData::CustomerState::Stand;
      },
      900));
  UI().ToggleMainMenuScreen(false, false);
  UI().EnableCustomerBubble();
  UI().GameplayScreen->SetActive(true);
  UI().SetStageProgress(6);
  UI().progressBar->gameObject()->SetActive(true);
  UI().CompleteStage();
  Look("stage dots");
  std::set<std::string> praise;  // drawn at random too
  for (int draw = 0; draw < 60; ++draw) {
    UI().ShowGreetText();
    if (praise.insert(UI().greetText->text).second) Look("praise " + UI().greetText->text);
  }
  for (size_t i = 0; i < UI().Tutorials.size(); ++i) {
    UI().ShowTutorial(static_cast<int>(i));
    Look("tutorial " + std::to_string(i));
    UI().DisableTutorial(false);
  }
  UI().StartRoutine(UI().GoalEnter());
  Seconds(0.6f);  // slid in
  ASSERT_TRUE(Shown(UI().goalAnim));
  Look("goal panel");
  UI().StartRoutine(UI().PlayGoalAnim(true));
  Look("goal panel, right");
  UI().goalAnim->gameObject()->SetActive(false);  // its slide out is motion, not a layout
  UI().PopsicleFlipButton->SetActive(true);
  UI().DoneButton->SetActive(true);
  Look("flip and done");
  UI().PopsicleFlipButton->SetActive(false);
  UI().DoneButton->SetActive(false);

  // Every item panel from its real catalogue, on an ordinary and a VIP level, with the alerts
  // of its locked items.
  for (Level level : {Level::Ordinary, Level::VIP}) {
    PlayOn(level);
    for (const PanelFill& panel : kPanelFills) {
      std::string screen = std::string(RowOf(panel.id).name) + (level == Level::VIP ? " on a VIP level" : "");
      (UI().*panel.fill)();
      ASSERT_TRUE(Open(panel.id)) << screen;
      Look(screen);
      PressLockedItems(panel.id, screen);
      PanelOf(panel.id)->SetActive(false);
    }
  }
  PlayOn(Level::Ordinary);

  // The alerts, each as its screen shows it.
  for (bool online : {true, false}) {
    SetAds(engine::services::AdsMode::None, online);
    for (const auto* alert : {&UI().scrollBarRewardAlert, &UI().VIPRewardAlert, &UI().alertReward, &UI().alertFreeCoins,
                              &UI().dailyRewardAlert}) {
      RewardedVideo::ShowNoVideoAlert(alert->get());
      Look((*alert)->name + (online ? "" : " offline"));
      (*alert)->SetActive(false);  // one alert at a time, as a player meets them
    }
  }
  for (const auto* alert :
       {&UI().scrollBarVIPAlert, &UI().comingSoonAlert, &UI().alertNoCoins, &UI().dailyUnlockAlert}) {
    UI().ShowAlert(*alert);
    Look((*alert)->name);
    (*alert)->SetActive(false);
  }
  for (const auto* alert : {&UI().dayUnlockAlert, &UI().gameplayUnlockAlert}) {
    UI().ShowUnlockAlert(*alert, 4);
    Look((*alert)->name);
    (*alert)->SetActive(false);
  }

  // The end screen over a served dessert, after its stars, then each of its unlock screens; the
  // level has put its stage dots and bar away.
  UI().DisableGameplayScreen();
  ASSERT_TRUE(StepUntil(
      [] {
        CustomerManager* c = CustomerManager::Instance();
        return c && c->customer && CustomerData::CURRENTCUSTOMERSTATE.Get() == CustomerData::CustomerState::Stand;
      },
      900));
  UI().ToggleMainMenuScreen(false, false);
  ServeFixtureDessert(MakeFixtureDessert(LevelType::Regular), LevelType::Regular);
  ASSERT_TRUE(StepUntil([] { return Shown(UI().EndScreen); }, 1200));
  Seconds(2.2f);
  Look("end screen");
  for (const char* state : {"Unlock New Item", "Unlock New VIP Item", "Unlock New Revenge Item"}) {
    UI().EndScreen->GetComponent<engine::Animator>()->Play(state, -1, 0);
    UI().finishButton->gameObject()->SetActive(true);
    Seconds(0.5f);  // the card's pop
    Look(state);
  }

  // The shop scene in both layouts: with the coins for an upgrade and without (the video
  // offer), a room fully upgraded, and the alert of too few coins.
  for (int improved : {1, 0}) {
    PlayerData::UIIMPROVEMENTS.Set(improved);
    for (int cash : {0, 100000}) {
      PlayerData::CASHCOUNT.Set(cash);
      ASSERT_TRUE(Load("Shop"));
      ASSERT_TRUE(ShopManager::Instance());
      eng->Step();
      engine::GameObject* canvas = engine::GameObject::Find("ShopCanvas");
      ASSERT_TRUE(canvas);
      const std::string layout = improved ? "shop" : "shop, older layout";
      Look(layout + (cash ? "" : ", too few coins"), canvas);
      ShopManager* shop = ShopManager::Instance();
      ASSERT_FALSE(shop->buttons.empty());
      ASSERT_EQ(Shown(shop->buttons[0]->cashButton), cash > 0) << "the layout of this visit";
      // The back caption keeps its English size wherever its resizing lists the language (all
      // but Turkish), though the shop lets it grow in every translation.
      engine::Text* back = shop->BackBtnText.get();
      ASSERT_TRUE(back);
      if (improved && GetParam().language != L::Turkish) { EXPECT_LE(back->renderedFontSize(), back->fontSize + 0.5f); }
      ShopUIButton* first = shop->buttons[0].get();
      first->shopUpgrade->level = first->shopUpgrade->maxLevel;
      first->SetButton();
      Look(layout + ", one room fully upgraded", canvas);
      if (shop->alert) {
        shop->alert->SetActive(true);
        Look(layout + ", not enough coins", canvas);
        shop->alert->SetActive(false);
      }
    }
  }
  ASSERT_TRUE(Load("Level"));
  ASSERT_TRUE(UIController::Instance());
  eng->Step();

  // Labels the tour cannot reach (the privacy-settings button needs a consent the desktop never
  // has) still find their texts: every label of the interface, shown or not.
  int labels = 0;
  for (auto* label : Canvas()->GetComponentsInChildren<LocalizedLabelCanvasText>(true)) {
    ++labels;
    if (!LocalizationManager::CheckStringContainsLetter(label->labelKey)) continue;  // nothing to translate
    std::string key = LocalizationManager::NormaliseKey(label->labelKey);
    EXPECT_TRUE(LocalizationManager::Instance()->GetLocalizedValue(key))
        << "'" << key << "' at " << LocalizationManager::GetGameObjectPath(label->gameObject());
  }
  EXPECT_GT(labels, 0);
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedScreensTest, ::testing::ValuesIn(kLanguages),
                         [](const ::testing::TestParamInfo<Language>& info) {
                           return std::string(info.param.shortForm);
                         });

}  // namespace
}  // namespace game::testing
