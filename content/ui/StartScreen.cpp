// The start screen (day indicator, Play, the next-unlock bar, the VIP and revenge sets) and the
// level-kind menu.
#include <algorithm>
#include <array>

#include "content/ui/InterfaceBuild.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/Screens.h"
#include "game/core/LevelData.h"
#include "game/progression/UnlockItemLoading.h"
#include "game/ui/ScreenTexts.h"
#include "game/ui/UIController.h"

namespace content::ui {

using namespace engine;
using game::LevelType;
using game::UIController;

namespace {

// The ordinary, VIP and revenge play buttons all stand here and each starts hidden, so one can
// take another's place.
constexpr Vec2 kPlaySpot{0, -700};
constexpr Vec2 kPlaySize{560, 200};

// As many dots as the longest day of the progression data has levels.
int DayDotCount() {
  // Taking the longest day means that no day runs short of dots; with no days at all the count is
  // 0 and the row stays empty.
  size_t most = 0;
  for (const game::Days& day : game::LevelData::LoadProgression().days) most = std::max(most, day.levels.size());
  return static_cast<int>(most);
}

void BuildDayIndicator(UIController& ui, Transform* root) {
  RectTransform* indicator = Anchored("DaysIndicator", root, {0.5f, 1}, {-20, -110}, {280, 100});
  Panel("Back", indicator->transform(), SpritePath::kPill, {0, 0}, {280, 100}, Color(1, 1, 1, 0.92f));
  ui.daysText = Writable("DaysText", indicator->transform(), "DAY 1", 60, {0, 0}, {240, 80});
  ui.DaysIndicator = indicator->gameObject();

  int dots = DayDotCount();
  // The dots of the day's levels, centred under the indicator however many the day has.
  RectTransform* row = UI::NewRect("DayLevels", indicator->transform(), {20, -115}, {110.0f * dots, 100});
  auto* layout = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
  layout->childAlignment = Alignment::MiddleCenter;
  layout->spacing = 14;
  for (int i = 0; i < dots; ++i)
    Picture("Level" + std::to_string(i), row->transform(), DayDotPath(DayDotState::Default, LevelType::None), {0, 0},
            {96, 96});
  ui.DayLevels = row->gameObject();
  for (DayDotState state : {DayDotState::Default, DayDotState::InProgress, DayDotState::Completed}) {
    auto& sprites = state == DayDotState::Default      ? ui.dayDefaultSprite
                    : state == DayDotState::InProgress ? ui.dayInProgressSprite
                                                       : ui.dayCompletedSprite;
    // Pushed in the order of LevelType's values, so a type's number is its index in each of the
    // three lists. The lists must be empty beforehand, and a type numbered after Waffle would get
    // no sprite.
    for (int type = 0; type <= static_cast<int>(LevelType::Waffle); ++type)
      sprites.push_back(LoadSprite(DayDotPath(state, static_cast<LevelType>(type))));
  }
}

// The next-unlock bar: the next entry's picture, the fill and its percentage; narrow enough to
// leave room for the side buttons' captions at its height.
void BuildUnlockBar(UIController& ui, Transform* root) {
  RectTransform* bar = UI::NewRect("StartScreenUnlockItemLoading", root, {0, -420}, {540, 150});
  auto* loading = bar->gameObject()->AddComponent<game::UnlockItemLoading>();
  ui.nextToUnlockMainMenu =
      Label("NextToUnlock", bar->transform(), "NEXT TO UNLOCK", 56, {0, 100}, {520, 70}, Colors::White);
  ui.nextToUnlockMainMenu->outlineWidth = 3;
  ui.nextToUnlockMainMenu->outlineColor = Palette::kInk;
  Image* track = Panel("Track", bar->transform(), SpritePath::kPill, {45, 0}, {430, 80}, Color(1, 1, 1, 0.85f));
  Image* fill =
      UI::NewImage("Fill", track->transform(), Palette::kPink, {0, 0}, {410, 60}, LoadSprite(SpritePath::kPill));
  // A filled image shows just the part its fill amount allows, from the left edge on, so the bar
  // grows by setting one number instead of resizing the picture.
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillOrigin = FillOrigin::Left;
  fill->SetFillAmount(0);
  fill->raycastTarget = false;
  // The component was added before the parts it shows existed, so they are handed to it here,
  // ahead of the bar's first showing.
  loading->Fill = fill;
  loading->fillPercent = Writable("Percent", track->transform(), "0%", 46, {0, 0}, {300, 60});
  // Reaches from -270, the bar's left edge, to -160, so it overlaps the track, which starts at
  // -170, by 10 units and is drawn over it as the later child.
  loading->ItemImage = Picture("ItemImage", bar->transform(), SpritePath::kCircle, {-215, 0}, {110, 110});
  ui.startScreenUnlockItemLoading = loading;
  bar->gameObject()->SetActive(false);
}

// A coin amount with its coin, on a bonus card.
Text* CoinAmount(Transform* parent, Vec2 at) {
  // The amount starts where the coin ends: its box is 170 wide and centred 130 to the right, so it
  // begins 45 units from the coin's centre, half of the coin's 90. The caller keeps the returned
  // text so that the 0 can be replaced.
  Picture("Coin", parent, SpritePath::kCoin, at, {90, 90});
  Text* amount = Writable("Amount", parent, "0", 66, at + Vec2(130, 0), {170, 80}, Palette::kGold);
  amount->outlineWidth = 3;
  amount->outlineColor = Palette::kInk;
  return amount;
}

// The ad picture, the tint and the card are children of the play button, so they come and go with
// it; the reject button is not, and has to be switched separately.
void BuildVIPSet(UIController& ui, Transform* root) {
  Image* back =
      UI::NewImage("VIPPlayButton", root, Palette::kGold, kPlaySpot, {600, 200}, LoadSprite(SpritePath::kButton));
  back->type = ImageType::Sliced;
  Button* play = back->gameObject()->AddComponent<Button>();
  OnClick(play, &ui, [](UIController& u) { u.StartGame(); });
  ui.VIPAdImage = Picture("VIPAdImage", play->transform(), SpritePath::kVideo, {-190, 6}, {120, 90})->gameObject();
  ui.VIPStartText = Label("VIPStartText", play->transform(), "PLAY", 84, {70, 6}, {330, 130}, Colors::White);
  ui.VIPStartText->outlineWidth = 3;
  ui.VIPStartText->outlineColor = Color(0.6f, 0.4f, 0.1f, 1);
  // As large as the button and made after the ad picture and the text, so when shown it darkens
  // both.
  Image* tint =
      Panel("VIPTint", play->transform(), SpritePath::kButton, {0, 0}, {600, 200}, Color(0.2f, 0.2f, 0.25f, 0.55f));
  ui.VIPTint = tint->gameObject();
  tint->gameObject()->SetActive(false);

  Image* card = Panel("VIPCard", play->transform(), SpritePath::kPanel, {0, 300}, {640, 280}, Palette::kCream);
  Picture("Crown", card->transform(), SpritePath::kCrown, {0, 150}, {150, 110});
  Label("Title", card->transform(), "VIP CUSTOMER", 60, {0, 70}, {580, 80}, Color(0.78f, 0.5f, 0.1f, 1));
  ui.VIPStartItemImage = Picture("VIPStartItemImage", card->transform(), SpritePath::kCircle, {-200, -45}, {140, 140});
  ui.VIPStartCashText = CoinAmount(card->transform(), {20, -45});
  ui.VIPPlayButton = play->gameObject();
  play->gameObject()->SetActive(false);

  Button* reject = TextButton("VIPRejectButton", root, "NO THANKS", {0, -880}, {380, 100}, Palette::kGrey);
  OnPress(reject, &ui, [](UIController& u) { u.RejectVIPLevel(); });
  ui.VIPRejectButton = reject->gameObject();
  reject->gameObject()->SetActive(false);
}

// Two bonus cards stand in the same place over the play button, one with an item picture and one
// without. Both start active, so one has to be hidden when the button is shown; the controller
// holds them both.
void BuildRevengeSet(UIController& ui, Transform* root) {
  Button* play = TextButton("RevengePlayButton", root, "PLAY", kPlaySpot, kPlaySize, Palette::kPurple);
  OnClick(play, &ui, [](UIController& u) { u.StartGame(); });
  Image* withUnlock =
      Panel("RevengeBonusWithUnlock", play->transform(), SpritePath::kPanel, {0, 290}, {640, 260}, Palette::kCream);
  Label("Title", withUnlock->transform(), "REWARD", 58, {0, 80}, {580, 80}, Palette::kPurple);
  ui.RevengeStartItemImage =
      Picture("RevengeStartItemImage", withUnlock->transform(), SpritePath::kCircle, {-200, -35}, {140, 140});
  ui.RevengeStartCashTextWithUnlock = CoinAmount(withUnlock->transform(), {20, -35});
  ui.RevengeBonusWithUnlock = withUnlock->gameObject();
  Image* without =
      Panel("RevengeBonusWithoutUnlock", play->transform(), SpritePath::kPanel, {0, 290}, {560, 240}, Palette::kCream);
  Label("Title", without->transform(), "REWARD", 58, {0, 60}, {500, 80}, Palette::kPurple);
  // With no item picture beside it the pair moves left, from 20 to -90, where it covers -135 to
  // 125, about the middle of the card.
  ui.RevengeStartCashTextWithoutUnlock = CoinAmount(without->transform(), {-90, -40});
  ui.RevengeBonusWithoutUnlock = without->gameObject();
  ui.RevengePlayButton = play->gameObject();
  play->gameObject()->SetActive(false);

  // The revenge customer's speech bubble with the picture of its story. The text is drawn at
  // three times its rect, so the font sizes the languages set read as in the bubble's own units.
  RectTransform* prompt = UI::NewRect("RevengeLevelPrompt", root, {150, 440}, {700, 280});
  Panel("Body", prompt->transform(), SpritePath::kBubble, {0, 0}, {700, 280}, Colors::White);
  Picture("Tail", prompt->transform(), SpritePath::kBubbleTail, {-200, -185}, {110, 110});
  ui.revengeBubbleImage =
      Picture("RevengeBubbleImage", prompt->transform(), SpritePath::kCircle, {-225, 0}, {190, 190});
  // Scaled up half again: the fixed sizes some languages' stories get fit this box.
  Text* text = Writable("RevengeBubbleText", prompt->transform(), "", 44, {95, 0}, {430.0f / 1.5f, 230.0f / 1.5f});
  // The scale brings the rect back to 430 by 230 in the bubble and enlarges the letters with it: a
  // font size of 44 reads as 66, and the smallest, 8, as 12. The box then starts at -120, ten
  // units right of the picture.
  text->transform()->SetLocalScale(Vec3(1.5f, 1.5f, 1));
  text->fontSizeMin = 8;
  text->enableWordWrapping = true;
  ui.revengeBubbleText = text;
  ui.RevengeLevelPrompt = prompt->gameObject();
  // The bubble hangs from the root and not from the play button, so it has to be shown and hidden
  // by itself.
  prompt->gameObject()->SetActive(false);
}

}  // namespace

// Apart from the day indicator, what is built here starts hidden, so a newly shown screen has just
// the day and its dots on it until more is switched on through the controller's fields.
void BuildStartScreen(UIController& ui, Transform* canvas) {
  GameObject* screen = FullRect("StartScreen", canvas)->gameObject();
  ui.StartScreen = screen;
  Transform* root = screen->transform();
  BuildDayIndicator(ui, root);
  BuildUnlockBar(ui, root);

  // Shares its place at -420 with the unlock bar, so the two would cover each other if both were
  // on.
  Image* first = Panel("FirstLevelStartScreen", root, SpritePath::kPill, {0, -420}, {700, 120}, Color(1, 1, 1, 0.9f));
  Label("Text", first->transform(), "CHOOSE A DESSERT", 56, {0, 0}, {640, 90});
  ui.FirstLevelStartScreen = first->gameObject();
  first->gameObject()->SetActive(false);

  Button* play = TextButton("PlayButton", root, "PLAY", kPlaySpot, kPlaySize, Palette::kGreen);
  OnClick(play, &ui, [](UIController& u) { u.StartGame(); });
  ui.PlayButton = play->gameObject();
  play->gameObject()->SetActive(false);

  BuildVIPSet(ui, root);
  BuildRevengeSet(ui, root);
  // What an ordinary customer asks for, the first one first. Each reads in English as its key
  // does in the tables, so every language asks the same; the ex and the boss belong to the
  // revenge customers' own story.
  ui.customerRequestText = {"I NEED A DESSERT", "SATISFY MY SWEET TOOTH", "SOMETHING TASTY", "SURPRISE ME!"};
  screen->SetActive(false);
}

void BuildGameplayMenu(UIController& ui, Transform* canvas) {
  GameObject* menu = FullRect("GameplayMenu", canvas)->gameObject();
  ui.GameplayMenu = menu;
  Transform* root = menu->transform();
  Backdrop(root);
  Text* title = Label("Title", root, "CHOOSE A DESSERT", 84, {0, 720}, {960, 130}, Colors::White);
  title->outlineWidth = 4;
  title->outlineColor = Palette::kInk;

  struct Kind {
    LevelType type;
    const char* name;
    int lockDay;  // the day of the unlock alert; 0 for none
    Vec2 at;
  };
  // Cards of 430 by 410 in columns 470 apart and rows 440 apart, which leaves gaps of 40 and 30;
  // the fifth stands in the middle. The order here also sets the order of the controller's two
  // lists filled below.
  const std::array<Kind, 5> kinds{{
      {LevelType::Regular, "CLASSIC", 0, {-235, 390}},
      {LevelType::Popsicle, "POPSICLE", 3, {235, 390}},
      {LevelType::IceCreamCone, "ICE CREAM", 3, {-235, -50}},
      {LevelType::SnowCone, "SNOW CONE", 2, {235, -50}},
      {LevelType::Waffle, "WAFFLE", 3, {0, -490}},
  }};
  for (const Kind& kind : kinds) {
    Image* back = UI::NewImage(std::string("Button_") + kind.name, root, Colors::White, kind.at, {430, 410},
                               LoadSprite(SpritePath::kPanel));
    back->type = ImageType::Sliced;
    auto* button = back->gameObject()->AddComponent<Button>();
    Transform* b = back->transform();
    // The numbers at the line ends are child indices under the button. A child put in between
    // would shift those after it, so new ones belong after the marker, which is child 6.
    Label("Name", b, kind.name, 56, {0, -145}, {390, 80});                                              // 0
    Picture("Icon", b, KindIconPath(kind.type), {0, 35}, {250, 250});                                   // 1
    Panel("Frame", b, SpritePath::kFrame, {0, 0}, {430, 410}, Colors::White);                           // 2
    Picture("Crown", b, SpritePath::kCrown, {-150, 175}, {130, 96})->gameObject()->SetActive(false);    // 3
    Image* strip = Panel("LockStrip", b, SpritePath::kLockStrip, {0, -40}, {390, 110}, Colors::White);  // 4
    // The day in the language the game started in, as the day indicator writes it.
    std::string d = std::to_string(kind.lockDay);
    // For a lockDay of 3 the call gets the English text DAY 3 and the bare number 3; a lockDay of
    // 0 leaves the text empty.
    Text* day = Writable("Day", strip->transform(),
                         kind.lockDay ? game::ScreenTexts::FormatUnlessEnglish("general_days", "DAY " + d, d) : "", 60,
                         {30, 0}, {300, 90}, Colors::White);
    Picture("Padlock", b, SpritePath::kPadlock, {-150, -40}, {90, 105});  // 5
    Image* marker = Panel("New", b, SpritePath::kBadgeNew, {150, 180}, {150, 70}, Colors::White);
    Label("Text", marker->transform(), "NEW", 44, {0, 0}, {130, 56}, Colors::White);
    marker->gameObject()->SetActive(false);
    if (kind.type == LevelType::SnowCone) ui.gamePlayMenuDayTwo = day;
    if (kind.type == LevelType::Popsicle) ui.gamePlayMenuDayThree = day;
    if (kind.type == LevelType::Waffle) ui.gamePlayMenuDayFour = day;
    // Both lists grow once per kind, so as long as they start empty one index finds a kind's
    // button and its marker: 0 is CLASSIC and 4 is WAFFLE.
    ui.gameplayButtons.emplace_back(button);
    ui.gameplayNotifications.emplace_back(marker->gameObject());
    // A copy for the handler to capture by value; a reference into kinds would dangle once this
    // function returned.
    LevelType type = kind.type;
    OnPress(button, &ui, [type](UIController& u) { u.StartLevel(type); });
  }
  menu->SetActive(false);
}

}  // namespace content::ui
