// The daily-reward screen: a card with a cell per reward, the countdown, the claim and video
// buttons, the closing buttons of both layouts and the pop-up of a granted item.
#include "content/ui/InterfaceBuild.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/Screens.h"
#include "game/ui/UIController.h"

namespace content::ui {

using namespace engine;
using game::UIController;

namespace {

// More cells than rewards: the screen hides the ones past the list.
constexpr int kColumns = 4, kRows = 4;
// Smaller than the step below, which leaves gaps of 23 across and 15 down between neighbouring
// cells.
constexpr Vec2 kCell{205, 225};
constexpr Vec2 kCellStep{228, 240};
// Only one of the two buttons should be on at a time, since at the same spot and size the later
// one would cover the other.
constexpr Vec2 kClaimSpot{0, -620};  // in the card, shared by the claim and video buttons
constexpr Vec2 kClaimSize{560, 150};
const Color kTintColour{0.2f, 0.2f, 0.25f, 0.55f};

// A reward cell; its children 0 to 4 are the ones the screen switches, its number comes last.
void BuildCell(Transform* panel, int index) {
  // Rows fill left to right, then downwards, and positions are measured from the panel's centre.
  // Index 0 lands at (-342, 360), index 5 (column 1, row 1) at (-114, 120) and index 15 at (342,
  // -360).
  const int column = index % kColumns, row = index / kColumns;
  const Vec2 at{(static_cast<float>(column) - (kColumns - 1) / 2.0f) * kCellStep.x,
                ((kRows - 1) / 2.0f - static_cast<float>(row)) * kCellStep.y};
  Image* cell = Panel("Cell" + std::to_string(index), panel, SpritePath::kPanel, at, kCell, Colors::White);
  Transform* c = cell->transform();
  // Reaches 11 past the cell on each side, inside the 15 gap between rows, so it doesn't touch the
  // next cell. Being the first child, it lies under the rest of the cell.
  Panel("Claimable", c, SpritePath::kFrame, {0, 0}, kCell + Vec2(22), Palette::kGold);  // 0
  Image* coins = Picture("CoinLook", c, SpritePath::kCoin, {0, 18}, {150, 120});        // 1
  // Child of the coin look, so the amount disappears with it when a cell shows an item instead.
  Text* amount = Writable("Amount", coins->transform(), "100", 50, {0, -92}, {180, 56}, Palette::kGold);
  amount->outlineWidth = 3;
  amount->outlineColor = Palette::kInk;
  Picture("ItemLook", c, SpritePath::kCircle, {0, 4}, {160, 160});                                          // 2
  // Covers the whole cell but is part transparent, so the reward beneath still shows through the
  // green.
  Image* claimed = Panel("Claimed", c, SpritePath::kPanel, {0, 0}, kCell, Color(0.36f, 0.7f, 0.4f, 0.6f));  // 3
  Picture("Tick", claimed->transform(), SpritePath::kTick, {0, 24}, {96, 96});             // above the amount
  Image* next = Panel("Next", c, SpritePath::kPill, {32, 96}, {150, 50}, Palette::kBlue);  // 4
  Label("Text", next->transform(), "NEXT", 34, {0, 0}, {130, 42}, Colors::White);
  Image* number = Picture("Number", c, SpritePath::kCircle, {-80, 90}, {58, 58}, Palette::kPink);
  Writable("Text", number->transform(), std::to_string(index + 1), 34, {0, 0}, {48, 44}, Colors::White);
  // The order of creation above fixes these indices. A part inserted before the number would shift
  // them, and this test would then leave the wrong one on. Only the number, child 5, starts
  // visible.
  for (int i = 0; i < c->childCount(); ++i) c->GetChild(i)->gameObject()->SetActive(i >= 5);
}

// The video claim: the video sign and the claim word, with its tint while no video is ready.
Button* BuildVideoButton(UIController& ui, Transform* card) {
  Button* video = TextButton("DailyRewardRVButton", card, "CLAIM", kClaimSpot, kClaimSize, Palette::kPurple);
  Transform* v = video->transform();
  // Child 0 is the button's own caption. It moves right and narrows to span -95 to 235, clear of
  // the video sign, which ends at -115.
  RectTransform* caption = v->GetChild(0)->GetComponent<RectTransform>();
  caption->SetAnchoredPosition({70, 4});
  caption->SetSizeDelta({330, 110});
  Picture("Video", v, SpritePath::kVideo, {-170, 4}, {110, 84});
  // Added last so that it dims both the caption and the sign. As a child of the button, it also
  // hides with it.
  Image* tint = Panel("DailyRewardRVTint", v, SpritePath::kButton, {0, 0}, kClaimSize, kTintColour);
  ui.dailyRewardRVTint = tint->gameObject();
  tint->gameObject()->SetActive(false);
  // The same call as the plain claim button makes, with no argument to tell which of the two was
  // pressed.
  OnPress(video, &ui, [](UIController& u) { u.GetDailyReward(); });
  return video;
}

// The pop-up of a granted item, over the cells.
void BuildPopUp(UIController& ui, Transform* card) {
  Image* popUp = Panel("DailyItemUnlock", card, SpritePath::kPanel, {0, 90}, {640, 640}, Palette::kCream);
  // Makes the pop-up catch touches that land on it, so they don't pass to the cells behind.
  popUp->raycastTarget = true;
  Transform* p = popUp->transform();
  Panel("Frame", p, SpritePath::kFrame, {0, 0}, {640, 640}, Palette::kGold);
  Picture("Glow", p, SpritePath::kStar, {0, -20}, {520, 520}, Color(1, 0.9f, 0.55f, 0.5f));
  Text* title = Label("Title", p, "REWARD", 70, {0, 240}, {540, 100}, Palette::kPink);
  title->outlineWidth = 3;
  title->outlineColor = Colors::White;
  ui.dailyItemUnlockImage = Picture("DailyItemUnlockImage", p, SpritePath::kCircle, {0, -30}, {260, 260});
  ui.dailyItemUnlock = popUp->gameObject();
  popUp->gameObject()->SetActive(false);
}

}  // namespace

// Builds the screen once and hands its switchable parts to the controller through its fields.
// Later siblings draw over earlier ones, so the order of the calls is also the order of the
// layers.
void BuildDailyRewardScreen(UIController& ui, Transform* canvas) {
  GameObject* screen = FullRect("DailyRewardScreen", canvas)->gameObject();
  ui.DailyRewardScreen = screen;
  Transform* root = screen->transform();
  Backdrop(root);
  Image* card = Panel("Card", root, SpritePath::kPanel, {0, -30}, {1000, 1500}, Palette::kCream);
  Transform* c = card->transform();

  Image* ribbon = Panel("Ribbon", c, SpritePath::kPill, {0, 660}, {780, 140}, Palette::kPink);
  Picture("Gift", ribbon->transform(), SpritePath::kDailyReward, {-330, 8}, {130, 130});
  ui.dailyRewardText = Label("Title", ribbon->transform(), "DAILY REWARD", 80, {40, 2}, {560, 110}, Colors::White);
  ui.dailyRewardText->outlineWidth = 3;
  ui.dailyRewardText->outlineColor = Color(0.6f, 0.22f, 0.36f, 1);
  // Fits the card's top right corner: its left edge, at 390, is exactly where the ribbon ends.
  Button* close = IconButton("DailyRewardCloseButton", c, SpritePath::kClose, {445, 690}, 110, Palette::kRed);
  OnPress(close, &ui, [](UIController& u) { u.ToggleDailyRewardScreen(false); });
  ui.dailyRewardScreenCloseButton = close->gameObject();

  RectTransform* panel = UI::NewRect("DailyItemsPanel", c, {0, 110}, {kCellStep.x * kColumns, kCellStep.y * kRows});
  // Added in index order, so the panel's child i is cell i, numbered i + 1.
  for (int i = 0; i < kColumns * kRows; ++i) BuildCell(panel->transform(), i);
  ui.DailyItemsPanel = panel->gameObject();

  Text* countdown = Writable("RemainingTime", c, "00:00:00", 64, {0, -490}, {420, 70}, Palette::kInk);
  // Child of the countdown, so switching the time off takes its caption along.
  Label("Caption", countdown->transform(), "NEXT REWARD IN", 40, {0, 58}, {600, 48}, Palette::kGrey);
  ui.remainingTime = countdown;

  Button* claim = TextButton("DailyRewardClaimButton", c, "CLAIM", kClaimSpot, kClaimSize, Palette::kGreen, false);
  OnPress(claim, &ui, [](UIController& u) { u.GetDailyReward(); });
  ui.dailyRewardClaimButton = claim->gameObject();
  ui.dailyRewardRVButton = BuildVideoButton(ui, c)->gameObject();
  // A sibling of the claim buttons rather than a child, so it can stay on while both are hidden.
  // It overlaps them by 5 on each side, and its text has a switch of its own.
  Image* tint = Panel("DailyRewardTint", c, SpritePath::kButton, kClaimSpot, kClaimSize + Vec2(10), kTintColour);
  // Shown when the tint covers no claim: today's rewards are taken.
  Label("Text", tint->transform(), "COME BACK TOMORROW", 56, {0, 4}, kClaimSize - Vec2(60, 40), Colors::White)
      ->gameObject()
      ->SetActive(false);
  ui.dailyRewardTint = tint->gameObject();
  // Comes after the cells, the countdown and the claim buttons, because it must draw over them.
  BuildPopUp(ui, c);

  // Shares its spot with the no-thanks button, so just one of them should show. Both hang from the
  // root, below the card's lower edge at -780.
  Button* back = TextButton("DailyRewardBackButton", root, "BACK", {0, -860}, {380, 110}, Palette::kGrey);
  OnPress(back, &ui, [](UIController& u) { u.ToggleDailyRewardScreen(false); });
  ui.dailyRewardScreenBackButton = back->gameObject();
  Button* noThanks = TextButton("DailyRewardNoThanksButton", root, "NO THANKS", {0, -860}, {420, 110}, Palette::kGrey);
  OnPress(noThanks, &ui, [](UIController& u) { u.ToggleDailyRewardScreen(false); });
  ui.dailyRewardScreenNoThanksButton = noThanks->gameObject();
  CoinCounter(ui, root, "Coins");

  // These depend on the state of the reward, so each starts off and must be switched on
  // individually. Activating the screen alone brings up the card, the ribbon and the numbered
  // cells.
  for (GameObject* hidden : {close->gameObject(), claim->gameObject(), ui.dailyRewardRVButton.get(), tint->gameObject(),
                             back->gameObject(), noThanks->gameObject(), countdown->gameObject()})
    hidden->SetActive(false);
  screen->SetActive(false);
}

}  // namespace content::ui
