// Development aid: a button that changes the game's language to its own.
#pragma once
#include "engine/core/Core.h"
#include "game/core/LocalizationLanguage.h"

namespace engine {
class Button;
}

namespace game {

class Debug_LocaliziationButton final : public engine::Component {
 public:
  LocalizationLanguageEnum localizationLanguage = LocalizationLanguageEnum::English;
  engine::Ref<engine::Button> btn;  // none: the button on this object

  void OnCreated() override;
};

}  // namespace game
