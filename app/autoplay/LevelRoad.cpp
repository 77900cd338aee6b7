#include "app/autoplay/LevelRoad.h"

#include <string>
#include <vector>

#include "app/autoplay/Careless.h"
#include "app/autoplay/GameState.h"
#include "app/autoplay/Spot.h"
#include "engine/core/Engine.h"
#include "engine/store/PrefChanges.h"
#include "engine/ui/Selectable.h"

namespace autoplay {

using game::LevelType;

namespace {

double Now() { return engine::Time::unscaledTime(); }

// A screen in the player's way: while the object named `shown` is shown, the player taps it, or
// the object that `press` names (the tap waits for it to be pressable).
struct RoadStop {
  const char* what;   // for messages
  const char* shown;  // object name
  std::string (*press)(Player* player, const RoadOptions* options) = nullptr;
};

const char* KindButton(LevelType kind) {
  switch (kind) {
    case LevelType::Regular: return "Button_CLASSIC";
    case LevelType::Popsicle: return "Button_POPSICLE";
    case LevelType::IceCreamCone: return "Button_ICE CREAM";
    case LevelType::SnowCone: return "Button_SNOW CONE";
    case LevelType::Waffle: return "Button_WAFFLE";
    case LevelType::None: break;
  }
  return "";
}

// The kind asked for; else one of the unlocked kinds the player can play, by the seed; else the
// first unlocked one, which the run then reports it cannot play.
std::string ChooseKind(Player* player, const RoadOptions* options) {
  if (options->kind) return KindButton(*options->kind);
  std::vector<LevelType> unlocked, playable;
  for (LevelType k :
       {LevelType::Regular, LevelType::Popsicle, LevelType::IceCreamCone, LevelType::SnowCone, LevelType::Waffle}) {
    if (!GameState::KindUnlocked(k)) continue;
    unlocked.push_back(k);
    if (options->strategies && FindStrategy(*options->strategies, k)) playable.push_back(k);
  }
  if (!playable.empty()) return KindButton(playable[player->Choose(static_cast<int>(playable.size()))]);
  return KindButton(unlocked.empty() ? LevelType::Regular : unlocked.front());
}

bool Shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }

bool Pressable(const char* name) {
  engine::GameObject* go = engine::GameObject::Find(name);
  auto* control = go ? go->GetComponent<engine::Selectable>() : nullptr;
  return control && control->IsInteractable();
}

// The daily-reward screen's closing button of the layout shown.
std::string CloseDaily(Player*, const RoadOptions*) {
  for (const char* close : {"DailyRewardCloseButton", "DailyRewardNoThanksButton", "DailyRewardBackButton"})
    if (Shown(close)) return close;
  return "DailyRewardCloseButton";
}

std::string ClaimDaily(Player* player, const RoadOptions* options) {
  if (!Pressable("DailyRewardClaimButton")) return CloseDaily(player, options);
  if (options->report) options->report->Note("daily reward");
  return "DailyRewardClaimButton";
}

// The second reward of the day, when a video can pay for it.
std::string ClaimDailyByVideo(Player* player, const RoadOptions* options) {
  if (!GameState::VideoReady()) return CloseDaily(player, options);
  if (options->report) options->report->Note("daily reward by video");
  return "DailyRewardRVButton";
}

// A VIP customer's level is played, or on a seeded share (one in four) declined.
std::string ChooseVip(Player* player, const RoadOptions* options) {
  if (player->Choose(4) != 0) return "VIPPlayButton";
  if (options->report) options->report->Note("VIP declined");
  return "VIPRejectButton";
}

// From the customer at the counter to a level's start.
const std::vector<RoadStop>& StartStops() {
  static const std::vector<RoadStop> stops = {
      // The window's rate-us prompt (after the rate-us reward screen) covers every screen: Later.
      {"the rate-us prompt", "AdCard/Panel/Later"},
      // The daily-reward screen next: a customer who comes while a reward is due finds it over
      // the start screen. The free claim, the video claim, then the screen closes.
      {"the daily reward's claim", "DailyRewardClaimButton", ClaimDaily},
      {"the daily reward's video claim", "DailyRewardRVButton", ClaimDailyByVideo},
      {"the daily-reward screen", "DailyRewardScreen", CloseDaily},
      // The rate-us reward screen comes after the second and fifth levels: the player closes it.
      {"the rate-us screen", "RateUsRewardScreen",
       [](Player*, const RoadOptions*) -> std::string { return "RateUsCloseButton"; }},
      // The upgrade screen opens by itself when a tool group has just been opened to the player.
      {"the upgrade screen", "UpgradeShopScreen",
       [](Player*, const RoadOptions*) -> std::string { return "UpgradeBackButton"; }},
      {"the start screen's Play", "PlayButton"},
      {"the VIP customer's Play", "VIPPlayButton", ChooseVip},
      {"the revenge customer's Play", "RevengePlayButton"},
      {"the level-kind menu", "GameplayMenu", ChooseKind},
  };
  return stops;
}

// The end screen's reward: the tripling video or the plain coins, by the player's own choice;
// the plain coins when the tripling button is tinted (no video to watch), as a person would.
std::string ChooseReward(Player* player, const RoadOptions* options) {
  if (Shown("Cash3XTint") || !Shown("Cash3XButton")) return "CashDeclineButton";
  if (player->Choose(2) != 0) return "CashDeclineButton";
  if (options->report) options->report->Note("tripled");
  return "Cash3XButton";
}

// From the served dessert to its customer walking away. First the advertisement card of the
// window (an interstitial's Continue; a video's card counts down by itself), which covers the rest.
const std::vector<RoadStop>& EndStops() {
  static const std::vector<RoadStop> stops = {
      {"the advertisement", "AdCard/Panel/Continue"},
      {"the end screen's reward", "CashDeclineButton", ChooseReward},
      {"the unlock screen's continue", "FinishButton"},
  };
  return stops;
}

bool Shown(const RoadStop& stop) { return Shown(stop.shown); }

// The first stop shown: the one to tap now.
const RoadStop* FirstShown(const std::vector<RoadStop>& stops) {
  for (const RoadStop& s : stops)
    if (Shown(s)) return &s;
  return nullptr;
}

// Taps through the stops, one at a time as each shows, until the condition holds. A time-out
// names what was tapped, or (sayNothingTapped) that nothing was.
engine::Routine TapThrough(Player* player, const std::vector<RoadStop>* stops, const RoadOptions* options,
                           std::function<bool()> until, std::string what, float timeout, bool sayNothingTapped = true) {
  const double deadline = Now() + timeout;
  std::string tapped;
  while (!until()) {
    if (Now() >= deadline) {
      player->Fail("waited " + SecondsText(timeout) + " s for " + what +
                   (!tapped.empty()    ? " (tapped " + tapped + ")"
                    : sayNothingTapped ? " (there was nothing to tap)"
                                       : ""));
      co_return;
    }
    if (player->careless) {
      // Back from wherever a stray tap went, then now and then another.
      if (AwayFromPlay()) {
        co_await FindWayBack(player);
        continue;
      }
      if (FirstShown(*stops)) {
        co_await MaybeIdle(player, 8);
        if (player->CarelessChance(4)) {
          co_await StrayTap(player);
          continue;
        }
      }
    }
    const RoadStop* stop = FirstShown(*stops);
    if (!stop) {
      co_await engine::NextFrame{};
      continue;
    }
    std::string target = stop->press ? stop->press(player, options) : stop->shown;
    // After a stray tap the screen may already be on its way out: look again.
    if (player->careless && !Spot::Named(target).Resolve()) {
      co_await engine::NextFrame{};
      continue;
    }
    tapped += (tapped.empty() ? "" : ", ") + ("'" + target + "'");
    co_await player->Tap(Spot::Named(target));
    // Gone, or put behind a stop that comes first (an advertisement over the screen tapped).
    co_await player->WaitFor([stop, stops, &until] { return until() || FirstShown(*stops) != stop; },
                             std::string(stop->what) + " to go after tapping '" + target + "'", Player::kPressTimeout);
  }
}

// The start screen waits on its Play, with no other screen of the road over it.
bool AtPlay() {
  for (const RoadStop& s : StartStops())
    if (Shown(s)) return std::string(s.shown) == "PlayButton";
  return false;
}

bool CanBuyUpgrade() {
  const int price = GameState::UpgradePrice();
  return Pressable("UpgradeBuyButton") && !Shown("UpgradeBuyTint") && price > 0 && GameState::Coins() >= price;
}

// The upgrade screen's tabs the player can switch to (the tool groups open to it).
std::vector<engine::Ref<engine::GameObject>> OpenTabs() {
  std::vector<engine::Ref<engine::GameObject>> tabs;
  if (engine::GameObject* row = engine::GameObject::Find("UpgradeTabs"))
    for (engine::Transform* t : row->transform()->children()) {
      auto* control = t->gameObject()->GetComponent<engine::Selectable>();
      if (t->gameObject()->activeInHierarchy() && control && control->IsInteractable()) tabs.push_back(t->gameObject());
    }
  return tabs;
}

// Buys one upgrade, of the first tab whose price the coins allow, then goes back to the counter.
engine::Routine VisitUpgrades(Player* player, const RoadOptions* options) {
  co_await player->Tap(Spot::Named("UpgradeItemButton"));
  co_await player->WaitFor([] { return Shown("UpgradeShopScreen"); }, "the upgrade screen", Player::kPressTimeout);
  co_await player->WaitSeconds(0.5f);
  for (engine::Ref<engine::GameObject> tab : OpenTabs()) {
    if (CanBuyUpgrade() || !tab) break;
    co_await player->Tap(Spot::Of(tab.get()));
    co_await player->WaitSeconds(0.5f);
  }
  const int price = GameState::UpgradePrice(), coins = GameState::Coins();
  if (CanBuyUpgrade()) {
    if (options->say) options->say("autoplay: buying an upgrade for " + std::to_string(price) + " coins");
    if (options->report) options->report->Note("upgrade bought");
    co_await player->Tap(Spot::Named("UpgradeBuyButton"));
    co_await player->WaitFor([coins] { return GameState::Coins() < coins; }, "the upgrade to be paid",
                             Player::kPressTimeout);
  }
  co_await player->Tap(Spot::Named("UpgradeBackButton"));
  co_await player->WaitFor([] { return !Shown("UpgradeShopScreen"); }, "the upgrade screen to close",
                           Player::kPressTimeout);
}

// Into the restaurant shop and back to the counter.
engine::Routine VisitShop(Player* player, const RoadOptions* options) {
  if (options->report) options->report->Note("shop visited");
  co_await player->Tap(Spot::Named("ShopButton"));
  co_await player->WaitFor([] { return GameState::SceneName() == "Shop" && Shown("BackButton"); }, "the shop",
                           options->startTimeout);
  co_await player->WaitSeconds(1);
  co_await player->Tap(Spot::Named("BackButton"));
  co_await player->WaitFor([] { return GameState::SceneName() == "Level"; }, "the counter after the shop",
                           options->startTimeout);
}

// Once a level, at the start screen's Play: on a seeded share the player first looks in at the
// upgrades (buying one when the coins allow) or visits the shop.
engine::Routine MaybeDetour(Player* player, LevelReport* report, const RoadOptions* options) {
  if (report->detourChosen) co_return;
  // Held a moment, so a screen that opens over the start screen (the daily reward) comes first.
  co_await player->WaitSeconds(1);
  if (!AtPlay()) co_return;
  report->detourChosen = true;
  // The menu and side buttons are all in reach here.
  if (player->careless) {
    for (int i = 0; i < 2 && AtPlay(); ++i)
      if (player->CarelessChance(2)) co_await StrayTap(player);
    co_await MaybeIdle(player, 4);
    if (!AtPlay()) co_return;
  }
  const int choice = player->Choose(6);
  if (choice == 0 && Pressable("UpgradeItemButton")) co_await VisitUpgrades(player, options);
  if (choice == 1 && Pressable("ShopButton")) co_await VisitShop(player, options);
}

}  // namespace

engine::Routine ReachLevelStart(Player* player, LevelReport* report, const RoadOptions* options) {
  const int startsBefore = GameState::LevelsStarted();
  auto started = [startsBefore] { return GameState::LevelsStarted() != startsBefore; };
  // Up to the start screen's Play, where the player may leave the counter for a while.
  while (!started() && !player->failed() && !report->detourChosen) {
    co_await TapThrough(
        player, &StartStops(), options, [started] { return started() || AtPlay(); }, "a level to start",
        options->startTimeout);
    if (!started() && !player->failed()) co_await MaybeDetour(player, report, options);
  }
  co_await TapThrough(player, &StartStops(), options, started, "a level to start", options->startTimeout);
  report->kind = GameState::LevelKind();
  report->vip = GameState::VipLevel();
  report->revenge = GameState::RevengeLevel();
  report->scoop = GameState::ScoopLevel();
  report->day = GameState::Day();
  report->count = GameState::LevelCount();
  report->coinsBefore = GameState::Coins();
  report->recordedBefore = GameState::LevelsRecorded();
  report->customer = GameState::CustomerAtCounter();
  report->startedAt = Now();
}

engine::Routine SeeLevelOut(Player* player, LevelReport* report, const RoadOptions* options) {
  const int recordedBefore = report->recordedBefore;
  // Asked every frame: the counters are read again only after the store changed.
  engine::PrefWatch storeWatch;
  bool recorded = false;
  auto isRecorded = [&] {
    if (storeWatch.Moved()) recorded = GameState::LevelsRecorded() > recordedBefore;
    return recorded;
  };
  // The level's interstitial comes before its record; a level left unserved had nothing to tap.
  co_await TapThrough(player, &EndStops(), options, isRecorded, "the level to be recorded (the end screen)",
                      options->endTimeout, false);
  if (player->failed()) co_return;
  report->stars = GameState::Stars();
  const std::uint64_t served = report->customer;
  co_await TapThrough(
      player, &EndStops(), options, [served] { return GameState::CustomerAtCounter() != served; },
      "the served customer to walk away (the end screen's Finish)", options->endTimeout);
  report->coins = GameState::Coins() - report->coinsBefore;
  report->seconds = Now() - report->startedAt;
}

}  // namespace autoplay
