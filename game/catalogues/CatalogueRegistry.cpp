/*
 * Keeps one slot per item type, pairing a catalogue with its component, and hands the catalogue
 * out only while the component is alive. Catalogues put themselves in through Register; each later
 * lookup ends in Get. Track grants and daily rewards are first turned into an item type by two
 * tables indexed by enum value. During static initialisation the file also fills the hooks in
 * coreLinks, through which the level flow reaches a catalogue by kind alone.
 */
#include "game/catalogues/CatalogueRegistry.h"

#include <array>

#include "engine/core/Core.h"
#include "game/core/CoreLinks.h"
#include "game/core/PlayerData.h"

namespace game::CatalogueRegistry {
namespace {

// Both members stand for one object: the Ref can tell that it was destroyed, the plain pointer
// cannot.
struct Entry {
  engine::Ref<engine::Component> component;
  Catalogue* catalogue = nullptr;
};

// A function-local static is built on the first call, so the table is ready whichever file's
// static initialisers run first.
std::array<Entry, kItemTypeCount>& Table() {
  static std::array<Entry, kItemTypeCount> table;
  return table;
}

using Kind = std::optional<ItemType>;

// By UnlockType value. Liquids are granted through their unlock registry.
constexpr std::array<Kind, 18> kGrantKinds{
    ItemType::Ingredient,
    ItemType::LiquidUnlock,
    ItemType::CutType,
    std::nullopt,
    std::nullopt,
    std::nullopt,
    ItemType::PopsicleMold,
    std::nullopt,
    ItemType::IceCreamCone,
    std::nullopt,
    ItemType::PopsicleIngredient,
    ItemType::Topping,
    ItemType::PopsicleTopping,
    ItemType::PopsicleSyrup,
    ItemType::IceCreamLiquid,
    ItemType::IceCreamFilling,
    std::nullopt,
    std::nullopt,
};
// Checks the length only. Reordering UnlockType compiles, so the entries above must be moved along
// with it.
static_assert(kGrantKinds.size() == static_cast<size_t>(UnlockType::WaffleGameplay) + 1);

// By DailyItemType value.
constexpr std::array<Kind, 15> kDailyKinds{
    std::nullopt,
    ItemType::Ingredient,
    ItemType::LiquidUnlock,
    ItemType::CutType,
    ItemType::PopsicleMold,
    ItemType::PopsicleIngredient,
    ItemType::PopsicleSyrup,
    ItemType::IceCreamCone,
    ItemType::IceCreamLiquid,
    ItemType::IceCreamFilling,
    ItemType::Topping,
    ItemType::PopsicleTopping,
    std::nullopt,
    std::nullopt,
    std::nullopt,
};
// Position is meaning here too: IceCreamSyrup is value 8, and entry 8 is IceCreamLiquid.
static_assert(kDailyKinds.size() == static_cast<size_t>(DailyItemType::CupUpgrade) + 1);

// A value outside the table gives nullopt, the same answer as an entry without a catalogue.
template <size_t N>
Kind Lookup(const std::array<Kind, N>& table, int value) {
  return value >= 0 && value < static_cast<int>(N) ? table[value] : std::nullopt;
}

Catalogue* GetKind(Kind kind) { return kind ? Get(*kind) : nullptr; }

}  // namespace

// The type must lie in 0 to kItemTypeCount - 1. A second registration of a type replaces the
// first.
void Register(ItemType type, Catalogue* catalogue, engine::Component* component) {
  Table()[static_cast<size_t>(type)] = {component, catalogue};
}

// Null covers three cases: a type out of range, a slot nobody registered, and a component since
// destroyed.
Catalogue* Get(ItemType type) {
  int i = static_cast<int>(type);
  if (i < 0 || i >= kItemTypeCount) return nullptr;
  const Entry& e = Table()[i];
  return e.component ? e.catalogue : nullptr;
}

std::optional<ItemType> KindOf(UnlockType type) { return Lookup(kGrantKinds, static_cast<int>(type)); }
std::optional<ItemType> KindOf(DailyItemType type) { return Lookup(kDailyKinds, static_cast<int>(type)); }
Catalogue* ForGrant(UnlockType type) { return GetKind(KindOf(type)); }
Catalogue* ForDaily(DailyItemType type) { return GetKind(KindOf(type)); }

PersistedInt* AlertOf(std::optional<ItemType> kind) {
  if (!kind) return nullptr;
  switch (*kind) {
    case ItemType::Ingredient:
    case ItemType::LiquidUnlock:
    case ItemType::CutType: return &PlayerData::REGULARALERT;
    case ItemType::PopsicleMold:
    case ItemType::PopsicleIngredient: return &PlayerData::POPSICLEALERT;
    case ItemType::IceCreamCone: return &PlayerData::ICECREAMALERT;
    default: return nullptr;
  }
}

namespace {

// The level flow sets up the catalogues and draws its goals by kind.
const bool linked = [] {
  coreLinks.catalogues.init = [](ItemType kind) {
    if (Catalogue* c = Get(kind)) c->Init();
  };
  coreLinks.catalogues.setData = [](ItemType kind) {
    if (Catalogue* c = Get(kind)) c->SetData();
  };
  // An absent catalogue counts as "not new".
  coreLinks.catalogues.isNew = [](ItemType kind, int id) {
    Catalogue* c = Get(kind);
    return c && c->IsNew(id);
  };
  return true;
}();

}  // namespace

}  // namespace game::CatalogueRegistry
