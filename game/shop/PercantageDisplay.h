// On a text: shows a fraction as a whole percentage (0.125 reads "13"), set by a control or an
// animation event ("UpdateValue" with a float).
#pragma once
#include <string>

#include "engine/core/Core.h"

namespace engine {
class Text;
}

namespace game {

class PercantageDisplay : public engine::Component {
 public:
  void OnCreated() override;
  void OnStart() override;
  // value x 100, rounded to a whole number; a value that is not finite shows "0" (logged).
  void UpdateValue(float value);
  static std::string Format(float value);

 private:
  engine::Ref<engine::Text> text_;
};

}  // namespace game
