// A sample of texts written from localized formats: the level and the finished day, rewritten on
// every language change while enabled. No scene holds it.
#pragma once
#include "engine/core/Core.h"

namespace engine {
class Text;
}

namespace game {

class UI_Controller final : public engine::Component {
 public:
  engine::Ref<engine::Text> Level;
  engine::Ref<engine::Text> DayComplete;
  engine::Ref<engine::Text> LevelTMP;

  void OnStart() override { UpdateTexts(); }
  void OnEnabled() override;
  void OnDisabled() override;
  void UpdateTexts();

 private:
  int _currentLevel = 1;
};

}  // namespace game
