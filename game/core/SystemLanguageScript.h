// Development aid: shows the current language's name in a text, following every change while
// enabled.
#pragma once
#include "engine/core/Core.h"

namespace engine {
class Text;
}

namespace game {

class SystemLanguageScript final : public engine::Component {
 public:
  engine::Ref<engine::Text> systemLanguage;  // none: the text on this object

  void OnStart() override { WriteLanguage(); }
  void OnEnabled() override;
  void OnDisabled() override;
  void WriteLanguage();
};

}  // namespace game
