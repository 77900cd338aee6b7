// The upgrade screen: a tab per tool group, a page of the group's skin slots in both layouts (one
// builder; the upgrade manager takes the set of the layout in use), the buy button, free coins
// and back.
#include <array>

#include "content/ui/InterfaceBuild.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/Screens.h"
#include "game/progression/UpgradeManager.h"
#include "game/ui/UIController.h"

namespace content::ui {

using namespace engine;
using game::UIController;
using game::UpgradeItemType;

namespace {

const Color kTintColour{0.2f, 0.2f, 0.25f, 0.55f};

struct Group {
  UpgradeItemType type;
  const char* name;  // the tab's caption
  Color colour;
  int lockDay;  // the day the level track opens the group, on its locked look; 0 for none
};
// By UpgradeItemType. The level track opens the spatulas on day 2, the gloves on day 5 and the
// cups on day 6 (data/progression/unlock_track.json).
constexpr int kHandsDay = 5, kCupsDay = 6;
const std::array<Group, 3> kGroups{{
    {UpgradeItemType::Spatula, "SPATULAS", Palette::kBlue, 0},
    {UpgradeItemType::Hand, "GLOVES", Palette::kPink, kHandsDay},
    {UpgradeItemType::Cup, "CUPS", Palette::kGreen, kCupsDay},
}};

// A slot: child 0 the model's icon, 1 the lock mark, 2 the highlight frame. The current layout
// sets white cards three to a row; the older one coloured tiles two to a row.
Button* BuildSlot(UIController& ui, Transform* set, const Group& group, const game::UpgradeItemProperties& record,
                  int index, bool older) {
  const int columns = older ? 2 : 3, rows = older ? 3 : 2;
  const Vec2 size = older ? Vec2{250, 250} : Vec2{270, 320};
  const Vec2 step = older ? Vec2{300, 280} : Vec2{300, 380};
  const Vec2 at{(static_cast<float>(index % columns) - (columns - 1) / 2.0f) * step.x,
                ((rows - 1) / 2.0f - static_cast<float>(index / columns)) * step.y};
  const std::string name = std::string(older ? "OldSlot_" : "Slot_") + record.name;
  Image* back = UI::NewImage(name, set, older ? group.colour : Colors::White, at, size,
                             LoadSprite(older ? SpritePath::kButton : SpritePath::kPanel));
  back->type = ImageType::Sliced;
  Button* button = back->gameObject()->AddComponent<Button>();
  button->interactable = false;  // until the upgrade manager finds the model owned
  Transform* b = back->transform();
  Image* icon = UI::NewImage("Icon", b, Colors::White, {0, 6}, size * 0.78f, record.Icon);
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  // A light veil, so the prize still shows, and the padlock in its corner.
  Image* lock =
      Panel("Lock", b, older ? SpritePath::kButton : SpritePath::kPanel, {0, 0}, size, Color(0.3f, 0.24f, 0.34f, 0.4f));
  Picture("Padlock", lock->transform(), SpritePath::kPadlock, size * Vec2(0.5f, -0.5f) + Vec2(-42, 48), {66, 77});
  Panel("Highlight", b, SpritePath::kFrame, {0, 0}, size + Vec2(24), Palette::kGold)->gameObject()->SetActive(false);
  const UpgradeItemType type = group.type;
  const int id = record.id;
  // An owned model is put on by its slot.
  OnPress(button, &ui, [type, id](UIController&) {
    if (game::UpgradeManager* upgrades = game::UpgradeManager::Instance()) upgrades->BuyItem(type, id);
  });
  return button;
}

// A tab: child 0 the group's picture, 1 the open look (its caption), 2 the locked look with the
// day it opens, 3 the dot of an affordable purchase.
Button* BuildTab(UIController& ui, Transform* parent, const Group& group, const std::shared_ptr<Sprite>& picture,
                 float x) {
  const Vec2 size{300, 210};
  Image* back = UI::NewImage(std::string("UpgradeTab_") + game::UpgradeItemTypeName(group.type), parent, group.colour,
                             {x, 0}, size, LoadSprite(SpritePath::kButton));
  back->type = ImageType::Sliced;
  Button* tab = back->gameObject()->AddComponent<Button>();
  // The open tab is off: it shows in full colour, the others a little dimmer.
  tab->colors.normalColor = Color(0.8f, 0.8f, 0.8f, 1);
  tab->colors.disabledColor = Colors::White;
  Transform* t = back->transform();
  Image* icon = UI::NewImage("Picture", t, Colors::White, {0, 30}, {130, 130}, picture);  // 0
  icon->preserveAspect = true;
  icon->raycastTarget = false;
  Text* caption = Label("Open", t, group.name, 46, {0, -62}, {270, 60}, Colors::White);  // 1
  caption->outlineWidth = 3;
  caption->outlineColor = Palette::kInk;
  Image* locked = Panel("Locked", t, SpritePath::kButton, {0, 0}, size, Color(0.25f, 0.2f, 0.28f, 0.72f));  // 2
  Picture("Padlock", locked->transform(), SpritePath::kPadlock, {0, 30}, {90, 105});
  Text* day = Writable("Day", locked->transform(), group.lockDay ? "DAY " + std::to_string(group.lockDay) : "", 46,
                       {0, -62}, {270, 60}, Colors::White);
  if (group.lockDay == kHandsDay) ui.dayFiveText = day;
  if (group.lockDay == kCupsDay) ui.daySixText = day;
  Picture("Dot", t, SpritePath::kDot, {125, 85}, {60, 60})->gameObject()->SetActive(false);  // 3
  UIController* u = &ui;
  const int type = static_cast<int>(group.type);
  GameObject* page = ui.upgradeScreens[static_cast<size_t>(type)].get();
  OnPress(tab, &ui, [u, type, page, tab](UIController&) {
    u->SelectUpgradeScreen(page);
    u->SetUpgradeScreen(type);
    u->SetUpgradeButtons(tab);
  });
  return tab;
}

}  // namespace

void BuildUpgradeScreen(UIController& ui, Transform* canvas) {
  GameObject* screen = FullRect("UpgradeShopScreen", canvas)->gameObject();
  ui.UpgradeShopScreen = screen;
  Transform* root = screen->transform();
  Backdrop(root);
  Text* title = Label("Title", root, "UPGRADES", 90, {0, 720}, {700, 120}, Colors::White);
  title->outlineWidth = 4;
  title->outlineColor = Palette::kInk;
  Button* back = TextButton("UpgradeBackButton", root, "BACK", {-350, 850}, {300, 110}, Palette::kGrey);
  OnPress(back, &ui, [](UIController& u) { u.ToggleUpgradeShop(false); });
  ui.shopBackButton = back;
  CoinCounter(ui, root, "Coins");

  Image* card = Panel("Card", root, SpritePath::kPanel, {0, -110}, {1000, 1500}, Palette::kCream);
  Transform* c = card->transform();

  // The skin slots of each group, from the upgrade manager's records, which take the buttons.
  auto* upgrades = FindObjectOfType<game::UpgradeManager>(true);
  if (!upgrades) Log::Error("upgrade screen: no upgrade manager in the scene; the pages stay empty");
  for (const Group& group : kGroups) {
    const size_t t = static_cast<size_t>(group.type);
    GameObject* page = FullRect(std::string("UpgradePage_") + game::UpgradeItemTypeName(group.type), c)->gameObject();
    ui.upgradeScreens[t] = page;
    GameObject* sets[2] = {UI::NewRect("Slots", page->transform(), {0, 60}, {920, 800})->gameObject(),
                           UI::NewRect("SlotsOld", page->transform(), {0, 60}, {920, 800})->gameObject()};
    ui.upgradeSlots[t] = sets[0];
    ui.upgradeSlotsOld[t] = sets[1];
    if (upgrades)
      if (auto* records = upgrades->GetItemProperties(group.type))
        for (size_t i = 0; i < records->size(); ++i) {
          auto& record = (*records)[i];
          record.slotButton = BuildSlot(ui, sets[0]->transform(), group, record, static_cast<int>(i), false);
          record.slotButton_Old = BuildSlot(ui, sets[1]->transform(), group, record, static_cast<int>(i), true);
        }
    sets[1]->SetActive(false);
    page->SetActive(false);
  }

  RectTransform* tabs = UI::NewRect("UpgradeTabs", c, {0, 620}, {960, 210});
  for (const Group& group : kGroups) {
    std::shared_ptr<Sprite> picture = LoadSprite(SpritePath::kUpgrade);
    if (upgrades)
      if (auto* records = upgrades->GetItemProperties(group.type); records && !records->empty())
        picture = records->back().Icon;
    ui.upgradeButtons[static_cast<size_t>(group.type)] =
        BuildTab(ui, tabs->transform(), group, picture, (static_cast<float>(group.type) - 1) * 320);
  }

  Image* buyBack =
      UI::NewImage("UpgradeBuyButton", c, Palette::kGreen, {-235, -600}, {440, 170}, LoadSprite(SpritePath::kButton));
  buyBack->type = ImageType::Sliced;
  Button* buy = buyBack->gameObject()->AddComponent<Button>();
  RectTransform* price = UI::NewRect("Price", buy->transform(), {0, 4}, {400, 130});  // 0
  Picture("Coin", price->transform(), SpritePath::kCoin, {-110, 0}, {100, 100});
  ui.upgradeCashText = Writable("Amount", price->transform(), "500", 72, {50, 0}, {230, 100}, Colors::White);
  ui.upgradeCashText->outlineWidth = 3;
  ui.upgradeCashText->outlineColor = Color(0.2f, 0.45f, 0.2f, 1);
  Text* complete = Label("Complete", buy->transform(), "FULLY UPGRADED", 52, {0, 4}, {400, 120}, Colors::White);  // 1
  complete->outlineWidth = 3;
  complete->outlineColor = Color(0.2f, 0.45f, 0.2f, 1);
  complete->gameObject()->SetActive(false);
  Image* buyTint = Panel("UpgradeBuyTint", buy->transform(), SpritePath::kButton, {0, 0}, {440, 170}, kTintColour);
  ui.unlockUpgradeButtonTint = buyTint->gameObject();
  buyTint->gameObject()->SetActive(false);
  OnPress(buy, &ui, [](UIController& u) { u.UnlockRandomUpgrade(); });
  ui.unlockUpradeButton = buy;

  Button* freeCoins = TextButton("FreeCoinsButton", c, "FREE COINS", {235, -600}, {440, 170}, Palette::kGold);
  Transform* f = freeCoins->transform();
  RectTransform* caption = f->GetChild(0)->GetComponent<RectTransform>();
  caption->SetAnchoredPosition({50, 26});
  caption->SetSizeDelta({280, 70});
  Picture("Video", f, SpritePath::kVideo, {-150, 4}, {100, 76});
  Picture("Coin", f, SpritePath::kCoin, {-10, -42}, {54, 54});
  Text* amount =
      Writable("Amount", f, "+" + std::to_string(UIController::kFreeCoins), 44, {70, -42}, {140, 52}, Colors::White);
  amount->outlineWidth = 3;
  amount->outlineColor = Color(0.6f, 0.4f, 0.1f, 1);
  Image* freeTint = Panel("FreeCoinsButtonTint", f, SpritePath::kButton, {0, 0}, {440, 170}, kTintColour);
  ui.freeCoinsButtonTint = freeTint->gameObject();
  freeTint->gameObject()->SetActive(false);
  OnPress(freeCoins, &ui, [](UIController& u) { u.FreeCoinsRV(); });
  ui.freeCoinsButton = freeCoins;

  screen->SetActive(false);
}

}  // namespace content::ui
