// One topping piece template per popsicle topping ("PopsicleToppings/Sprinkle", ...): the regular
// level's piece of the same shape (its body, collider, Topping and tinted material), so a sprinkle
// is a sprinkle wherever it is shaken. The popsicle's shaker shakes them out larger.
#include <string>

#include "engine/core/Core.h"
#include "game/core/ItemTypes.h"

using namespace engine;
using game::PopsicleToppingType;
using game::ToppingType;

namespace {

struct Entry {
  PopsicleToppingType type;
  ToppingType shape;
};

// clang-format off
const Entry kPieces[] = {
    {PopsicleToppingType::Sprinkle, ToppingType::Sprinkle},       {PopsicleToppingType::ChocoChip, ToppingType::ChocoChip},
    {PopsicleToppingType::Gems, ToppingType::Gem},                {PopsicleToppingType::Nuts, ToppingType::Nuts},
    {PopsicleToppingType::Marshmellow, ToppingType::Marshmellow}, {PopsicleToppingType::Cherry, ToppingType::Cherry},
    {PopsicleToppingType::Blueberry, ToppingType::Blueberry},     {PopsicleToppingType::Petals, ToppingType::Petals},
    {PopsicleToppingType::Pretzel, ToppingType::Pretzel},         {PopsicleToppingType::Cockroaches, ToppingType::Cockroaches},
    {PopsicleToppingType::Nails, ToppingType::Nails},             {PopsicleToppingType::Ants, ToppingType::Ants},
    {PopsicleToppingType::Worms, ToppingType::Worms},             {PopsicleToppingType::HotPepper, ToppingType::HotPepper},
};
// clang-format on

template <class E>
std::string NameOf(E value) {
  return std::string(game::EnumNames<E>::names[static_cast<size_t>(value)]);
}

const bool registered = [] {
  for (const Entry& e : kPieces) {
    const std::string shape = "Toppings/" + NameOf(e.shape);
    Prefabs::Register("PopsicleToppings/" + NameOf(e.type), [shape] { return Instantiate(Prefabs::Load(shape)); });
  }
  return true;
}();

}  // namespace
