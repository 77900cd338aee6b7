/*
 * Turns a fraction sent by message or direct call into percentage text on the object's own text
 * component.
 */
#include "game/shop/PercantageDisplay.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Text.h"

namespace game {

void PercantageDisplay::OnCreated() {
  // An int counts as a fraction too, so 1 reads "100"; other argument types are ignored.
  RegisterMessage("UpdateValue", [this](const engine::MessageArg& arg) {
    if (auto* v = std::get_if<float>(&arg))
      UpdateValue(*v);
    else if (auto* i = std::get_if<int>(&arg))
      UpdateValue(static_cast<float>(*i));
  });
}

void PercantageDisplay::OnStart() { text_ = GetComponent<engine::Text>(); }

std::string PercantageDisplay::Format(float value) {
  double percent = static_cast<double>(value) * 100.0;
  // The bound keeps llround within range: 20000000 would give 2e9 percent and so shows "0".
  if (!std::isfinite(percent) || std::fabs(percent) > 1e9) {
    engine::Log::Warning("PercantageDisplay: " + std::to_string(value) + " is no fraction to show");
    return "0";
  }
  // Half away from zero, as a "0" number format rounds; -0 reads "0".
  long long rounded = std::llround(percent);
  return std::to_string(rounded);
}

void PercantageDisplay::UpdateValue(float value) {
  // Looked up again here because an update can arrive before OnStart has run.
  if (!text_) text_ = GetComponent<engine::Text>();
  if (text_) text_->text = Format(value);
}

}  // namespace game
