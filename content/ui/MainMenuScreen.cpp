// The main menu over the counter (coin counter, customer bubble, settings and side buttons), the
// settings menu with its development row, the rate-us reward and the gallery of creations.
#include <array>

#include "content/ui/InterfaceBuild.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/Localized.h"
#include "content/ui/Screens.h"
#include "game/ui/UIController.h"

namespace content::ui {

using namespace engine;
using game::LocalizationLanguageEnum;
using game::UIController;

namespace {

// A side button of the main menu: a round icon button, its notification dot at child 1 and a
// caption under it.
Button* SideButton(Transform* parent, const char* name, const char* icon, const char* caption, Vec2 position,
                   Color colour) {
  Button* button = IconButton(name, parent, icon, position, 150, colour);
  // Made before the caption to keep its place at child 1; with the order changed, a lookup by that
  // index would find the caption.
  Picture("Dot", button->transform(), SpritePath::kDot, {56, 56}, {54, 54})->gameObject()->SetActive(false);
  Text* text = Label("Caption", button->transform(), caption, 40, {0, -102}, {230, 54}, Colors::White);
  text->outlineWidth = 3;
  text->outlineColor = Palette::kInk;
  button->gameObject()->SetActive(false);
  return button;
}

// A settings row's icon at its left end, its caption in the rest of the row.
void BesideIcon(Button* row, const char* icon, Color colour = Colors::White) {
  Picture("Icon", row->transform(), icon, {-300, 4}, {80, 80}, colour);
  RectTransform* caption = row->GetComponentInChildren<Text>()->rectTransform();
  caption->SetAnchoredPosition({45, 4});
  // Ninety units narrower and 45 further right, so the right edge stays put and the left edge
  // gives up 90 units to the icon. A caption that reached from -340 to 340 then reaches from -250
  // to 340.
  caption->SetSizeDelta({caption->sizeDelta().x - 90, caption->sizeDelta().y});
}

// A card over a backdrop: the common frame of the menus.
Image* Card(Transform* parent, Vec2 position, Vec2 size) {
  Backdrop(parent);
  return Panel("Card", parent, SpritePath::kPanel, position, size, Palette::kCream);
}

}  // namespace

// The menu's parts hang from one root and are handed to the controller through its fields. The
// coin counter hangs from the canvas instead, so hiding the menu leaves it alone, and it is
// switched on and off by itself.
void BuildMainMenu(UIController& ui, Transform* canvas) {
  ui.startScreenCoins = CoinCounter(ui, canvas, "StartScreenCoins");
  ui.startScreenCoins->SetActive(false);

  GameObject* menu = FullRect("MainMenu", canvas)->gameObject();
  ui.MainMenu = menu;
  Transform* root = menu->transform();

  Button* settings = IconButton("SettingsButton", root, SpritePath::kSettings, {0, 0}, 150, Palette::kPink);
  RectTransform* settingsRect = settings->GetComponent<RectTransform>();
  // Both anchors go to the parent's top left corner, so the position set next counts from there,
  // 110 to the right and 110 down, whatever the parent's size.
  settingsRect->SetAnchors({0, 1}, {0, 1});
  settingsRect->SetAnchoredPosition({110, -110});
  OnPress(settings, &ui, [](UIController& c) { c.ToggleSettingsMenu(true); });
  ui.settingsButton = settings->gameObject();
  settings->gameObject()->SetActive(false);

  // The customer's speech bubble, above the customer's head.
  RectTransform* bubble = UI::NewRect("CustomerBubble", root, {170, 440}, {640, 250});
  Panel("Body", bubble->transform(), SpritePath::kBubble, {0, 0}, {640, 250}, Colors::White);
  Picture("Tail", bubble->transform(), SpritePath::kBubbleTail, {-190, -170}, {110, 110});
  ui.customerBubbleText = Writable("Text", bubble->transform(), "", 60, {0, 4}, {570, 190});
  ui.customerBubbleText->enableWordWrapping = true;
  ui.customerBubble = bubble->gameObject();

  // The side buttons stand in two columns at -420 and 420, with rows 210 apart. That just fits the
  // captions: the shop's caption ends at -330 - 102 - 27 = -459, and the 150 high button below it
  // starts at -465.
  Button* shop = SideButton(root, "ShopButton", SpritePath::kShop, "SHOP", {-420, -330}, Palette::kRed);
  OnPress(shop, &ui, [](UIController& c) { c.OpenShopScene(); });
  ui.shopButton = shop->gameObject();
  Button* upgrade =
      SideButton(root, "UpgradeItemButton", SpritePath::kUpgrade, "UPGRADES", {-420, -540}, Palette::kGreen);
  OnPress(upgrade, &ui, [](UIController& c) { c.ToggleUpgradeShop(true); });
  ui.upgradeItemButton = upgrade->gameObject();
  Button* daily =
      SideButton(root, "DailyRewardButton", SpritePath::kDailyReward, "DAILY REWARD", {420, -330}, Palette::kGold);
  OnPress(daily, &ui, [](UIController& c) { c.ToggleDailyRewardScreen(true); });
  ui.dailyRewardButton = daily->gameObject();
  Button* gallery = SideButton(root, "ScreenshotButton", SpritePath::kGallery, "GALLERY", {420, -540}, Palette::kBlue);
  OnPress(gallery, &ui, [](UIController& c) { c.ToggleScreenshotScreen(true); });
  ui.screenshotButton = gallery->gameObject();
  // Showing the menu later brings up the customer bubble alone, since the settings button and the
  // four side buttons keep their own inactive state until each is switched on.
  menu->SetActive(false);
}

void BuildSettings(UIController& ui, Transform* canvas) {
  GameObject* screen = FullRect("SettingsMenu", canvas)->gameObject();
  ui.SettingsMenu = screen;
  Transform* root = screen->transform();
  // The development row below the player's rows, only under --dev; without it the card ends
  // under "RATE US".
  const bool development = UIController::showDevelopmentAids;
  // Half the card's height: 1640 units in all with the development row, 1000 without it.
  const float top = development ? 820 : 500;
  Image* card = Card(root, {0, 0}, {960, 2 * top});
  Transform* c = card->transform();
  // Heights below are written for the tall card, whose top edge is at 820. The shift keeps a row's
  // distance from the top edge in either card: in the short one the title's 720 becomes 400, still
  // 100 below the top, and the RATE US row's -20 becomes -340, its lower edge 97.5 above the
  // card's bottom.
  auto row = [top](float x, float y) { return Vec2(x, y - 820 + top); };
  Label("Title", c, "SETTINGS", 90, row(-30, 720), {600, 120});  // clear of the close button
  Button* close = IconButton("CloseButton", c, SpritePath::kClose, row(405, 735), 110, Palette::kRed);
  OnPress(close, &ui, [](UIController& u) { u.ToggleSettingsMenu(false); });

  const Vec2 rowSize{720, 125};
  Button* sound = TextButton("SoundButton", c, "SOUND: ON", row(0, 560), rowSize, Palette::kPink, false);
  ui.soundText = sound->GetComponentInChildren<Text>();
  OnPress(sound, &ui, [](UIController& u) { u.ToggleSound(); });
  BesideIcon(sound, SpritePath::kSound);
  Button* haptics = TextButton("HapticsButton", c, "VIBRATION: ON", row(0, 415), rowSize, Palette::kPink, false);
  ui.hapticsText = haptics->GetComponentInChildren<Text>();
  OnPress(haptics, &ui, [](UIController& u) { u.ToggleHaptics(); });
  BesideIcon(haptics, SpritePath::kVibration);

  // This row and PRIVACY POLICY below take the same spot and are both active when built, so one
  // has to be hidden or the later one covers the other. The controller gets both objects and can
  // choose.
  Button* privacy = TextButton("PrivacySettings", c, "PRIVACY SETTINGS", row(0, 270), rowSize, Palette::kBlue);
  BesideIcon(privacy, SpritePath::kPrivacy);
  OnPress(privacy, &ui, [](UIController& u) { u.PrivacySettingsButtonClick(); });
  ui.privacySettings = privacy->gameObject();
  Button* policy = TextButton("PrivacyPolicy", c, "PRIVACY POLICY", row(0, 270), rowSize, Palette::kBlue);
  ui.privacyone = policy->GetComponentInChildren<Text>();
  OnPress(policy, &ui, [](UIController& u) { u.PrivacyPolicyButtonClick(); });
  ui.privacyPolicy = policy->gameObject();
  Button* terms = TextButton("TermsOfUse", c, "TERMS OF USE", row(0, 125), rowSize, Palette::kBlue);
  ui.privacyTwo = terms->GetComponentInChildren<Text>();
  OnPress(terms, &ui, [](UIController& u) { u.TermsOfUseButtonClick(); });
  ui.termsOfUse = terms->gameObject();
  Button* rate = TextButton("RateUs", c, "RATE US", row(0, -20), rowSize, Palette::kGold);
  BesideIcon(rate, SpritePath::kStar, Color(1, 0.6f, 0.3f, 1));
  OnPress(rate, &ui, [](UIController& u) { u.RateUsButtonClick(); });

  // Both ways out hide the screen. Nothing below sets a controller field, so stopping here leaves
  // none of them unset.
  if (!development) {
    screen->SetActive(false);
    return;
  }
  // The development row: unlock everything, and switch the language.
  Panel("DevelopmentBack", c, SpritePath::kPanel, {0, -455}, {880, 640}, Color(0.93f, 0.88f, 0.9f, 1));
  // From here on positions do without row(), which changes nothing when top is 820. The back panel
  // covers -135 to -775, inside the card's lower edge at -820.
  Label("Language", c, "LANGUAGE", 44, {0, -175}, {600, 60}, Palette::kGrey);
  Button* unlockAll = TextButton("UnlockAll", c, "UNLOCK ALL", {0, -265}, {520, 100}, Palette::kPurple);
  OnPress(unlockAll, &ui, [](UIController& u) { u.UnlockAllIngredients(); });
  struct LanguageName {
    LocalizationLanguageEnum language;
    const char* name;
  };
  // The size must match the number of entries: a spare one would have a null name, which the
  // string built from it below cannot take.
  const std::array<LanguageName, 12> languages{{
      {LocalizationLanguageEnum::English, "English"},
      {LocalizationLanguageEnum::Chinese_Traditional, "繁體中文"},
      {LocalizationLanguageEnum::Chinese_Simplified, "简体中文"},
      {LocalizationLanguageEnum::French, "Français"},
      {LocalizationLanguageEnum::German, "Deutsch"},
      {LocalizationLanguageEnum::Italian, "Italiano"},
      {LocalizationLanguageEnum::Japanese, "日本語"},
      {LocalizationLanguageEnum::Korean, "한국어"},
      {LocalizationLanguageEnum::Portuguese_Brazil, "Português"},
      {LocalizationLanguageEnum::Russian, "Русский"},
      {LocalizationLanguageEnum::Spanish_Spain, "Español"},
      {LocalizationLanguageEnum::Turkish, "Türkçe"},
  }};
  for (size_t i = 0; i < languages.size(); ++i) {
    // Three columns and four rows, filled row by row. The divisions are whole-number ones, made
    // before the casts: entry 7 is in column 1 and row 2, at (0, -550). The last row ends at -679,
    // above the current language's text.
    Vec2 at{-280.0f + 280.0f * static_cast<float>(i % 3), -370.0f - 90.0f * static_cast<float>(i / 3)};
    Image* back = UI::NewImage(std::string("Language_") + languages[i].name, c, Colors::White, at, {260, 78},
                               LoadSprite(SpritePath::kPill));
    back->type = ImageType::Sliced;
    Button* button = back->gameObject()->AddComponent<Button>();
    Writable("Text", back->transform(), languages[i].name, 38, {0, 0}, {230, 64});
    // Unlike the other buttons here, this one gets no OnPress: the component that LanguageButton
    // adds is given the button and its language.
    LanguageButton(button, languages[i].language);
  }
  Text* system = Writable("SystemLanguage", c, "English", 40, {0, -740}, {700, 60}, Palette::kGrey);
  SystemLanguageText(system);
  screen->SetActive(false);
}

void BuildRateUsReward(UIController& ui, Transform* canvas) {
  GameObject* screen = FullRect("RateUsRewardScreen", canvas)->gameObject();
  ui.RateUsRewardScreen = screen;
  Transform* root = screen->transform();
  Image* card = Card(root, {0, 60}, {880, 980});
  Transform* c = card->transform();
  Label("Title", c, "ENJOYING THE GAME?", 76, {-25, 350}, {680, 180});
  Label("Text", c, "RATE US", 60, {0, 190}, {760, 90});
  Picture("Coin", c, SpritePath::kCoin, {-110, 30}, {170, 170});
  // A fixed text that no controller field refers to, so a change of the reward's amount has to be
  // made here as well.
  Writable("Amount", c, "350", 110, {90, 30}, {260, 150}, Palette::kGold)->outlineWidth = 3;
  Button* claim = TextButton("ClaimButton", c, "CLAIM", {0, -250}, {500, 170}, Palette::kGreen);
  OnPress(claim, &ui, [](UIController& u) { u.ClaimRateUsReward(); });
  Button* close = IconButton("RateUsCloseButton", c, SpritePath::kClose, {385, 435}, 110, Palette::kRed);
  OnPress(close, &ui, [](UIController& u) { u.FinishRateUsReward(); });
  ui.RateUsCloseButton = close->gameObject();
  // This counter belongs to the screen and comes and goes with it, unlike the main menu's, which
  // hangs from the canvas.
  CoinCounter(ui, root, "Coins");
  // The coins start at the coin picture. This is a child of the root and not of the card, so the
  // card's (0, 60) is added to the picture's (-110, 30), which gives (-110, 90).
  ui.CoinCollectRateUsReward = CoinFly("CoinCollectRateUsReward", root, {-110, 90}, {kCoinCounterX, kCoinCounterY});
  screen->SetActive(false);
}

void BuildGallery(UIController& ui, Transform* canvas) {
  GameObject* screen = FullRect("ScreenshotScreen", canvas)->gameObject();
  ui.screenshotScreen = screen;
  Transform* root = screen->transform();
  Image* card = Card(root, {0, 0}, {920, 1400});
  Transform* c = card->transform();
  Label("Title", c, "MY CREATIONS", 84, {-30, 600}, {600, 120});  // clear of the close button
  Button* close = IconButton("CloseButton", c, SpritePath::kClose, {395, 625}, 110, Palette::kRed);
  OnPress(close, &ui, [](UIController& u) { u.ToggleScreenshotScreen(false); });
  RectTransform* panel = UI::NewRect("ScreenshotPanel", c, {0, -40}, {800, 1150});
  ui.screenshotPanel = panel->gameObject();
  for (int i = 0; i < 6; ++i) {
    // Two columns and three rows: cell 5 is in column 1 and row 2, at (200, -380). The 360 wide
    // cells stand 400 apart across and 380 down, which leaves gaps of 40 and 20.
    Vec2 at{-200.0f + 400.0f * static_cast<float>(i % 2), 380.0f - 380.0f * static_cast<float>(i / 2)};
    RectTransform* cell = UI::NewRect("Cell" + std::to_string(i), panel->transform(), at, {360, 360});
    Image* frame = Panel("Frame", cell->transform(), SpritePath::kPanel, {0, 0}, {360, 360}, Colors::White);
    // The button is on this image, so the image has to take the pointer for presses to arrive.
    frame->raycastTarget = true;
    UI::NewImage("Picture", frame->transform(), Colors::White, {0, 0}, {310, 310})->preserveAspect = true;
    Button* button = frame->gameObject()->AddComponent<Button>();
    // The index is captured by value, because the loop's i is gone by the time of a press.
    OnPress(button, &ui, [i](UIController& u) { u.OpenScreenShot(i); });
  }
  screen->SetActive(false);
}

}  // namespace content::ui
