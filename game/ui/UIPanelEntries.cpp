// The item-selection panels' operations under the names the level flows, the catalogues and the
// scene call: each is a thin entry onto the panel mechanism of UIPanels.cpp.
#include "game/ui/UIController.h"

namespace game {

using P = PanelId;

// The regular level.
void UIController::SetIngredientsPanel() { FillPanel(P::Ingredient); }
// Filling a panel also opens it: FillPanel lays out the buttons and then makes the panel visible.
void UIController::SetLiquidPanel() { FillPanel(P::Liquid); }
void UIController::SetCutTypePanel() { FillPanel(P::CutType); }
void UIController::SetToppingPanel() { FillPanel(P::Topping); }
void UIController::SetScoopPanel() { FillPanel(P::Scoop); }
// These entries know the item but not its button, so they pass -1, an index that matches no
// button: ButtonAt finds nothing for it.
void UIController::SetIngredient(int id) { TapItem(P::Ingredient, id, -1); }
void UIController::SetLiquid(int id) { TapItem(P::Liquid, id, -1); }
void UIController::SetCutType(int id) { TapItem(P::CutType, id, -1); }
// Here the button's position comes along with the id, because a panel is laid out in its
// catalogue's order. With the order {4, 1}, item 4 sits on button 0 and item 1 on button 1.
void UIController::SetTopping(int id, int buttonIndex) { TapItem(P::Topping, id, buttonIndex); }
// One number serves as both item and position, which suits a panel whose buttons are bound by
// place. A plain panel's tap reads the position alone.
void UIController::SetScoop(int index) { TapItem(P::Scoop, index, index); }
// Goes in one step behind a tap: PickItem does not test locks, so the caller must already know
// that the item may be taken. With isRV true the rewarded video has to be watched first.
void UIController::SelectIngredient(int id, bool isRV) { PickItem(P::Ingredient, id, -1, isRV); }
void UIController::SelectLiquid(int id, bool isRV) { PickItem(P::Liquid, id, -1, isRV); }
void UIController::SelectCutType(int id, bool isRV) { PickItem(P::CutType, id, -1, isRV); }
void UIController::SelectTopping(int id, int buttonIndex, bool isRV) { PickItem(P::Topping, id, buttonIndex, isRV); }
// Goes straight to the last step of a pick, past the video and the mid-stage interstitial, and
// leaves the panel open.
void UIController::ToppingSelect(int id, int buttonIndex) { ApplyPick(P::Topping, id, buttonIndex); }
// A panel that stays open while items are tried needs this separate close. Its row decides whether
// video polling stops and what becomes of the revenge goal.
void UIController::DisableToppingMenu() { ClosePanel(P::Topping); }

// The popsicle level.
void UIController::SetPopsicleMoldPanel() { FillPanel(P::PopsicleMold); }
void UIController::SetPopsicleIngredientPanel() { FillPanel(P::PopsicleIngredient); }
void UIController::SetPopsicleLiquidPanel() { FillPanel(P::PopsicleLiquid); }
void UIController::SetPopsicleToppingPanel() { FillPanel(P::PopsicleTopping); }
// Passes through the lock, VIP and revenge checks of TapItem before anything is picked.
void UIController::SetPopsicleMold(int id) { TapItem(P::PopsicleMold, id, -1); }
void UIController::SetPopsicleIngredient(int id, int buttonIndex) { TapItem(P::PopsicleIngredient, id, buttonIndex); }
void UIController::SetPopsicleLiquid(int id, int buttonIndex) { TapItem(P::PopsicleLiquid, id, buttonIndex); }
void UIController::SetPopsicleTopping(int id, int buttonIndex) { TapItem(P::PopsicleTopping, id, buttonIndex); }
void UIController::SelectPopsicleMold(int id, bool isRV) { PickItem(P::PopsicleMold, id, -1, isRV); }
void UIController::SelectPopsicleIngredient(int id, int buttonIndex, bool isRV) {
  // The button index must reach PickItem so that this button's badges can be taken off once the
  // item is chosen.
  PickItem(P::PopsicleIngredient, id, buttonIndex, isRV);
}
void UIController::SelectPopsicleLiquid(int id, int buttonIndex, bool isRV) {
  PickItem(P::PopsicleLiquid, id, buttonIndex, isRV);
}
void UIController::SelectPopsicleTopping(int id, int buttonIndex, bool isRV) {
  PickItem(P::PopsicleTopping, id, buttonIndex, isRV);
}
// Both popsicle entries of this kind need the real button index, since ApplyPick moves the
// highlight to it; -1 would leave no button marked.
void UIController::PopsicleLiquidSelect(int id, int buttonIndex) { ApplyPick(P::PopsicleLiquid, id, buttonIndex); }
void UIController::PopsicleToppingSelect(int id, int buttonIndex) { ApplyPick(P::PopsicleTopping, id, buttonIndex); }
void UIController::DisablePopsicleIngredientMenu() { ClosePanel(P::PopsicleIngredient); }
void UIController::DisablePopsicleLiquidMenu() { ClosePanel(P::PopsicleLiquid); }
void UIController::DisablePopsicleToppingMenu() { ClosePanel(P::PopsicleTopping); }

// The ice-cream cone level.
void UIController::SetIceCreamConePanel() { FillPanel(P::IceCreamCone); }
void UIController::SetIceCreamLiquidPanel() { FillPanel(P::IceCreamLiquid); }
void UIController::SetIceCreamFillingPanel() { FillPanel(P::IceCreamFilling); }
void UIController::SetIceCreamDipPanel() { FillPanel(P::IceCreamDip); }
void UIController::SetIceCreamCone(int id) { TapItem(P::IceCreamCone, id, -1); }
void UIController::SetIceCreamLiquid(int id) { TapItem(P::IceCreamLiquid, id, -1); }
void UIController::SetIceCreamFilling(int id, int buttonIndex) { TapItem(P::IceCreamFilling, id, buttonIndex); }
// As with the scoops, the button's place is also the item's number.
void UIController::SetIceCreamDip(int index) { TapItem(P::IceCreamDip, index, index); }
void UIController::SelectIceCreamCone(int id, bool isRV) { PickItem(P::IceCreamCone, id, -1, isRV); }
void UIController::SelectIceCreamLiquid(int id, bool isRV) { PickItem(P::IceCreamLiquid, id, -1, isRV); }
void UIController::SelectIceCreamFilling(int id, int buttonIndex, bool isRV) {
  // The position travels on through a rewarded video, so the right button is marked after the
  // player returns.
  PickItem(P::IceCreamFilling, id, buttonIndex, isRV);
}
void UIController::IceCreamFillingSelect(int id, int buttonIndex) { ApplyPick(P::IceCreamFilling, id, buttonIndex); }
void UIController::DisableIceCreamFillingMenu() { ClosePanel(P::IceCreamFilling); }

// The waffle level.
void UIController::SetWaffleIngredientPanel() { FillPanel(P::WaffleIngredient); }
void UIController::SetWaffleMoldPanel() { FillPanel(P::WaffleMold); }
void UIController::SetWaffleSpreadPanel() { FillPanel(P::WaffleSpread); }
void UIController::SetWaffleWhippedCreamPanel() { FillPanel(P::WaffleWhippedCream); }
void UIController::SetWaffleIngredient(int id) { TapItem(P::WaffleIngredient, id, -1); }
void UIController::SetWaffleMold(int id) { TapItem(P::WaffleMold, id, -1); }
void UIController::SetWaffleSpread(int id) { TapItem(P::WaffleSpread, id, -1); }
// Unlike the other Select entries this one goes to TapItem, so the full tap handling applies and
// there is no isRV to pass.
void UIController::SelectWaffleWhippedCream(int index) { TapItem(P::WaffleWhippedCream, index, index); }

// The snow-cone level.
void UIController::SetSnowConeSyrupPanel() { FillPanel(P::SnowConeSyrup); }
void UIController::SetSnowConeSyrup(int id, int buttonIndex) { TapItem(P::SnowConeSyrup, id, buttonIndex); }
void UIController::SelectSnowConeSyrup(int id, int buttonIndex, bool isRV) {
  // The caller decides about the video here; the tap entry above works it out from the catalogue
  // and the panel's row.
  PickItem(P::SnowConeSyrup, id, buttonIndex, isRV);
}
void UIController::SnowConeSyrupSelect(int id, int buttonIndex) { ApplyPick(P::SnowConeSyrup, id, buttonIndex); }
// Closes through the same row-driven path as the other panels, so a change to closing belongs in
// ClosePanel or the row.
void UIController::DisableSnowConeSyrupMenu() { ClosePanel(P::SnowConeSyrup); }

}  // namespace game
