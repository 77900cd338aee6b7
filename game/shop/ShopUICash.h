// The shop's coin label: shows the player's coins, counts them down after a purchase, and
// carries the alert shown when the coins fall short.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Core.h"

namespace engine {
class Text;
}

namespace game {

class ShopUICash : public engine::Component {
 public:
  engine::Ref<engine::Text> cashText;
  float cashReduceTime = 1;                   // seconds of the count-down
  engine::Ref<engine::GameObject> cashAlert;  // its animator has the trigger "Alert"

  void OnCreated() override { UpdateCash(0); }

  // Takes value from the stored coins (never below 0) and shows the new count.
  void UpdateCash(int value);
  // Shows the alert with "NOT ENOUGH COINS" (the alert also tells of a missing video).
  void ShowCashAlert();
  // Takes amount from the stored coins at once; the label then counts down from the count it
  // showed to the new one over cashReduceTime.
  engine::Routine ReduceCash(int amount);

  // The count the label shows now.
  int shownCash() const { return shown_; }

 private:
  void Show(int count);
  int shown_ = 0;
  std::shared_ptr<int> countDowns_ = std::make_shared<int>(0);  // running ReduceCash routines
};

// Restarts an alert object (off, then on) and fires its animator's trigger "Alert".
void RestartAlert(engine::GameObject* alert);
// Writes text into the alert's text and restarts it. A translating label on that text is taken
// off first (its font kept): it would write its own text over this one on its first frame.
void ShowAlertText(engine::GameObject* alert, const std::string& text);
// The English text, or in another language the table's value of key.
std::string ShopText(const std::string& english, const std::string& key);

}  // namespace game
