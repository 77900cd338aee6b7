// The eighteen item-selection panels of the gameplay screen: a strip at the bottom of the screen
// each, two rows of item buttons that scroll sideways, one button per record of its catalogue,
// all from one item-button template. The cut panel's buttons are under its child 1, without a
// scroll view; the plain panels (scoops, dips, creams) get their icons here and bind each button
// to its position.
#include <algorithm>
#include <map>
#include <string>

#include "content/ui/InterfaceBuild.h"
#include "content/ui/InterfaceSprites.h"
#include "content/ui/Screens.h"
#include "content/ui/SpritePainter.h"
#include "game/catalogues/CatalogueIcons.h"
#include "game/catalogues/IceCreamDipManager.h"
#include "game/catalogues/ScoopManager.h"
#include "game/catalogues/WaffleWhippedCreamManager.h"
#include "game/ui/PanelTable.h"
#include "game/ui/UIController.h"

namespace content::ui {

using namespace engine;
using game::PanelId;
using game::PanelKind;
using game::UIController;

namespace {

constexpr float kButtonSize = 166;
constexpr float kSpacing = 12;
constexpr float kStripHeight = 2 * kButtonSize + kSpacing + 2 * 14;
constexpr float kStripBottom = 20;

const Color kCard{1, 0.98f, 0.95f, 1};
const Color kHighlight{0.36f, 0.78f, 0.36f, 1};

// The item button: the card that takes the tap, and its eight children in the order the panels
// address them. highlightFirst: child 6 is the highlight and 7 the revenge badge (the multi-pick,
// add and ice-cream liquid panels), else the other way round.
GameObject* ItemButton(Transform* parent, int index, bool highlightFirst) {
  constexpr float k = kButtonSize;
  Image* card =
      UI::NewImage("Item" + std::to_string(index), parent, kCard, {0, 0}, {k, k}, LoadSprite(SpritePath::kPanel));
  card->type = ImageType::Sliced;
  card->gameObject()->AddComponent<Button>();
  Transform* b = card->transform();

  Picture("Icon", b, SpritePath::kCircle, {0, 4}, {136, 136});  // 0

  Image* dayLock = Panel("DayLock", b, SpritePath::kLockStrip, {0, -56}, {154, 50}, Colors::White);  // 1
  Picture("Padlock", dayLock->transform(), SpritePath::kPadlock, {-52, 1}, {32, 38});
  Writable("Day", dayLock->transform(), "", 34, {14, 0}, {108, 44}, Colors::White);

  Image* fresh = Panel("New", b, SpritePath::kBadgeNew, {-34, 62}, {92, 42}, Colors::White);  // 2
  Label("Text", fresh->transform(), "NEW", 28, {0, 1}, {80, 34}, Colors::White)->fontSizeMin = 12;

  RectTransform* vipLock = UI::NewRect("VIPLock", b, {0, 0}, {k, k});  // 3
  Picture("Crown", vipLock->transform(), SpritePath::kCrown, {0, 36}, {84, 63});
  Picture("Padlock", vipLock->transform(), SpritePath::kPadlock, {0, -18}, {62, 72});

  Image* vip = Panel("VIPBadge", b, SpritePath::kBadgeVIP, {40, 62}, {82, 42}, Colors::White);  // 4
  Label("Text", vip->transform(), "VIP", 28, {0, 2}, {68, 34}, Palette::kInk);

  Image* video = Picture("VideoBadge", b, SpritePath::kBadgeVideo, {54, -54}, {60, 60});  // 5
  RectTransform* tintHolder = UI::NewRect("Tint", video->transform(), {0, 0}, {60, 60});
  Picture("NoVideo", tintHolder->transform(), SpritePath::kBadgeNoVideo, {0, 0}, {60, 60})
      ->gameObject()
      ->SetActive(false);

  auto highlight = [&] { Panel("Highlight", b, SpritePath::kItemHighlight, {0, 0}, {k + 12, k + 12}, kHighlight); };
  auto revenge = [&] { Picture("RevengeBadge", b, SpritePath::kBadgeRevenge, {-54, -54}, {60, 60}); };
  if (highlightFirst) {
    highlight();  // 6
    revenge();    // 7
  } else {
    revenge();    // 6
    highlight();  // 7
  }
  // After the eight: the item's name under its picture, and the hand a first level points with.
  Text* name = Writable("Name", b, "", 26, {0, -64}, {154, 34}, Palette::kInk);
  name->fontSizeMin = 12;
  name->outlineWidth = 2;
  name->outlineColor = Colors::White;
  RectTransform* hint = UI::NewRect("Hint", b, {0, 0}, {k, k});
  Image* hand = Picture("Hand", hint->transform(), SpritePath::kHand, {52, 12}, {80, 100});  // clear of the name
  hand->rectTransform()->SetPivot({0.45f, 0.92f});                                           // the fingertip
  auto press = std::make_shared<AnimationClip>("Point");
  AnimationCurve scale = AnimationCurve::Polyline({{0, 1}, {0.2f, 0.82f}, {0.6f, 0.82f}, {0.8f, 1}, {1.3f, 1}});
  press->SetScale("Hand", &scale, &scale, nullptr);
  press->SetLength(1.3f);
  hint->gameObject()->AddComponent<Animator>()->controller = Looping("Point", press);
  for (int child = 1; child < b->childCount(); ++child) b->GetChild(child)->gameObject()->SetActive(false);
  return card->gameObject();
}

// How far in from the screen's sides a strip's card and its rows stand: a strip of up to six
// columns stands wider, so that all six show whole; a longer one shows a part of the column past
// its edge, which tells that it scrolls.
struct StripInsets {
  float back = 16, rows = 30, spacing = kSpacing, padding = 14;
};
constexpr int kWholeColumns = 6;
constexpr StripInsets kScrolling{};
constexpr StripInsets kWhole{6, 8, 7, 8};

// The strip's root at the bottom of the screen, with its backing card (child 0).
Transform* Strip(const char* name, Transform* screen, const StripInsets& in = kScrolling) {
  RectTransform* root = UI::NewRect(name, screen);
  root->SetAnchors({0, 0}, {1, 0});
  root->SetPivot({0.5f, 0});
  root->SetSizeDelta({0, kStripHeight});
  root->SetAnchoredPosition({0, kStripBottom});
  Image* back = UI::NewImage("Back", root->transform(), Color(1, 0.93f, 0.9f, 0.94f), {0, 0}, {100, 100},
                             LoadSprite(SpritePath::kPanel));
  back->type = ImageType::Sliced;
  back->rectTransform()->Stretch({in.back, 0}, {-in.back, 0});  // takes the presses between the buttons too
  root->gameObject()->SetActive(false);
  return root->transform();
}

// Two rows filled column by column, left to right, centred while they are fewer than fit.
GridLayoutGroup* TwoRows(GameObject* go, const StripInsets& in = kScrolling) {
  auto* grid = go->AddComponent<GridLayoutGroup>();
  grid->cellSize = {kButtonSize, kButtonSize};
  grid->spacing = {in.spacing, kSpacing};
  grid->padding = {in.padding, in.padding, 0, 0};
  grid->startAxis = GridLayoutGroup::Axis::Vertical;
  grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid->constraintCount = 2;
  grid->childAlignment = Alignment::MiddleCenter;
  return grid;
}

// A strip of `count` buttons that scroll sideways: child 1 is the scroll view; the buttons are
// the children of its content.
Transform* ScrollingStrip(const char* name, Transform* screen, int count) {
  const StripInsets& in = (count + 1) / 2 <= kWholeColumns ? kWhole : kScrolling;
  Transform* root = Strip(name, screen, in);
  ScrollRect* scroll = UI::NewScrollView("Scroll", root, {0, 0}, {1000, kStripHeight}, true);
  scroll->GetComponent<RectTransform>()->Stretch({in.back + in.rows, 8}, {-(in.back + in.rows), -8});
  GameObject* content = scroll->content->gameObject();
  TwoRows(content, in);
  content->AddComponent<ContentSizeFitter>()->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  // At least as wide as the view, so that a short strip stays centred.
  content->AddComponent<LayoutElement>()->minWidth = 1080 - 2 * (in.back + in.rows);
  return content->transform();
}

// The cut panel: the same two rows under child 1, which does not scroll.
Transform* CutStrip(Transform* screen) {
  Transform* root = Strip("CutMenu", screen);
  RectTransform* rows = UI::NewRect("Buttons", root);
  rows->Stretch({30, 8}, {-30, -8});
  TwoRows(rows->gameObject());
  return rows->transform();
}

// How many records the scene's catalogue of each kind holds (the first one found of a kind); the
// catalogues are made before the interface. One search of the scene for every panel.
std::map<game::ItemType, int> RecordCounts() {
  std::map<game::ItemType, int> counts;
  for (game::Catalogue* c : FindObjectsOfType<game::Catalogue>(true)) counts.emplace(c->itemType(), c->Count());
  return counts;
}

int RecordCount(const std::map<game::ItemType, int>& counts, game::ItemType type, const char* panel) {
  if (auto it = counts.find(type); it != counts.end()) return it->second;
  Log::Error(std::string(panel) + ": no catalogue in the scene to size it by; it gets 8 buttons");
  return 8;
}

// The plain panels' pictures, painted from each record's colour.
Color Shade(Color c, float by) { return Color(c.r * by, c.g * by, c.b * by, c.a); }

// A scoop of the flavour in a paper cup.
std::shared_ptr<Sprite> PaintScoop(const game::IconLook& look) {
  Color cream = look.colours.empty() ? Colors::White : look.colours[0];
  SpritePainter p(128, 128);
  p.Polygon({{30, 58}, {98, 58}, {86, 8}, {42, 8}}, Color(0.93f, 0.55f, 0.62f, 1));
  p.RoundRect({24, 52}, {104, 64}, 6, Color(0.97f, 0.7f, 0.76f, 1));
  p.Disc({64, 84}, 37, Shade(cream, 0.62f));
  p.Disc({63, 85}, 33, cream);
  p.Ellipse({50, 99}, {9, 6}, Color(1, 1, 1, 0.65f));
  return p.ToSprite("ScoopIcon");
}

// A bowl of the coat, a drip running over its rim.
std::shared_ptr<Sprite> PaintDip(const game::IconLook& look) {
  Color dip = look.colours.empty() ? Colors::White : look.colours[0];
  SpritePainter p(128, 128);
  p.Shape([](Vec2 q) { return std::max(Sdf::Disc(q, {64, 70}, 54), q.y - 70); }, Color(0.55f, 0.6f, 0.72f, 1));
  p.Shape([](Vec2 q) { return std::max(Sdf::Disc(q, {64, 70}, 50), q.y - 70); }, Color(0.85f, 0.88f, 0.95f, 1));
  p.Ellipse({64, 70}, {54, 16}, Color(0.55f, 0.6f, 0.72f, 1));
  p.Ellipse({64, 70}, {48, 12}, dip);
  p.Line({84, 68}, {88, 46}, 10, dip);
  p.Ellipse({40, 44}, {7, 11}, Color(1, 1, 1, 0.6f));
  return p.ToSprite("DipIcon");
}

// A can of whipped cream with a band of the cream's colour and a swirl on its nozzle.
std::shared_ptr<Sprite> PaintCream(const game::IconLook& look) {
  Color cream = look.colours.empty() ? Colors::White : look.colours[0];
  const Color metal{0.78f, 0.8f, 0.86f, 1}, rim{0.5f, 0.52f, 0.6f, 1};
  SpritePainter p(128, 128);
  p.RoundRect({38, 6}, {90, 84}, 12, rim);
  p.RoundRect({42, 9}, {86, 81}, 10, metal);
  p.RoundRect({42, 28}, {86, 62}, 4, Shade(cream, 0.7f));
  p.RoundRect({42, 31}, {86, 59}, 3, cream);
  p.Line({50, 14}, {50, 76}, 5, Color(1, 1, 1, 0.45f));
  p.RoundRect({56, 82}, {72, 98}, 4, rim);
  p.Ellipse({64, 104}, {20, 9}, Shade(cream, 0.65f));
  p.Ellipse({64, 105}, {17, 7}, cream);
  p.Ellipse({64, 114}, {11, 6}, Shade(cream, 0.65f));
  p.Ellipse({64, 115}, {9, 4.5f}, cream);
  return p.ToSprite("CreamIcon");
}

const bool registered = [] {
  game::CatalogueIcons::RegisterShape("scoop", PaintScoop);
  game::CatalogueIcons::RegisterShape("dip", PaintDip);
  game::CatalogueIcons::RegisterShape("cream", PaintCream);
  return true;
}();

// The icons of a plain panel's records, by position, registered under the catalogue's icon folder.
template <class Manager, class Record, class Colour>
std::vector<std::shared_ptr<Sprite>> PlainIcons(std::vector<Record> Manager::*records, const char* folder,
                                                const char* shape, Colour colourOf) {
  std::vector<std::shared_ptr<Sprite>> out;
  Manager* manager = FindObjectOfType<Manager>(true);
  if (!manager) return out;
  for (const Record& r : manager->*records)
    out.push_back(
        game::CatalogueIcons::Paint(std::string("Icons/") + folder + "/" + r.name, {shape, "", {colourOf(r)}}));
  return out;
}

void BuildPlainButtons(UIController& ui, Transform* content, PanelId id, int count,
                       const std::vector<std::shared_ptr<Sprite>>& icons) {
  for (int i = 0; i < count; ++i) {
    GameObject* button = ItemButton(content, i, false);
    auto* icon = button->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
    if (i < static_cast<int>(icons.size()) && icons[static_cast<size_t>(i)])
      icon->sprite = icons[static_cast<size_t>(i)];
    OnClick(button->GetComponent<Button>(), &ui, [id, i](UIController& u) {
      if (id == PanelId::Scoop)
        u.SetScoop(i);
      else if (id == PanelId::IceCreamDip)
        u.SetIceCreamDip(i);
      else
        u.SelectWaffleWhippedCream(i);
    });
  }
}

}  // namespace

void BuildItemPanels(UIController& ui, Transform* screen) {
  const std::map<game::ItemType, int> counts = RecordCounts();
  for (const game::PanelRow& row : game::PanelRows()) {
    int count = RecordCount(counts, row.catalogue, row.name);
    Transform* buttons = row.id == PanelId::CutType ? CutStrip(screen) : ScrollingStrip(row.name, screen, count);
    // The panel object is the strip's root, the child of the screen above the buttons.
    Transform* root = buttons;
    while (root->parent() != screen) root = root->parent();
    ui.*(row.panel) = root->gameObject();

    if (row.kind == PanelKind::Plain) {
      std::vector<std::shared_ptr<Sprite>> icons;
      if (row.id == PanelId::Scoop)
        icons = PlainIcons(&game::ScoopManager::scoopProperties, "Scoops", "scoop",
                           [](const game::ScoopProperties& r) { return r.scoopMaterial.colour; });
      else if (row.id == PanelId::IceCreamDip)
        icons = PlainIcons(&game::IceCreamDipManager::dipProperties, "IceCreamDips", "dip",
                           [](const game::IceCreamDipProperties& r) { return r.dipMaterial.colour; });
      else
        icons = PlainIcons(&game::WaffleWhippedCreamManager::whippedCreamProperties, "WaffleWhippedCreams", "cream",
                           [](const game::WaffleWhippedCreamProperties& r) { return r.creamMaterial.colour; });
      BuildPlainButtons(ui, buttons, row.id, count, icons);
      continue;
    }
    const bool highlightFirst = row.kind == PanelKind::Multi || row.kind == PanelKind::Add ||
                                row.kind == PanelKind::SnowCone || row.id == PanelId::IceCreamLiquid;
    for (int i = 0; i < count; ++i) ItemButton(buttons, i, highlightFirst);
  }
}

}  // namespace content::ui
