// The localization's configuration asset and the manager object of the boot scene. Every
// language is offered; Latin, Cyrillic and Turkish texts use DejaVu Bold, Chinese and Japanese the
// CJK chain, Korean its own face ahead of it (each falls back glyph by glyph to the others).
#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/Core.h"
#include "engine/ui/Font.h"
#include "game/core/LocalizationConfig.h"
#include "game/core/LocalizationManager.h"

using namespace engine;

namespace {

// The CJK chain starts with a face holding a single common Hangul syllable, which would stand
// out from the rest of a Korean word: Korean puts its own face first when it is installed.
std::shared_ptr<Font> KoreanFont() {
  if (!std::ifstream(Fonts::kNanumGothic).good()) return Fonts::CJK();
  auto font = Font::Load(Fonts::kNanumGothic, "Korean");
  font->fallbacks = {Fonts::CJK()};
  return font;
}

std::shared_ptr<game::LocalizationConfig> BuildConfig() {
  using L = game::LocalizationLanguageEnum;
  auto config = std::make_shared<game::LocalizationConfig>();
  for (game::LanguageInfo& row : config->arrayOfSupportedLanguages) {
    row.isEnabled = true;
    bool cjk = row.longLanForm == L::Chinese_Traditional || row.longLanForm == L::Chinese_Simplified ||
               row.longLanForm == L::Japanese || row.longLanForm == L::Korean;
    // Bold, as the interface's own captions: a translated label beside a number stays one weight.
    row.font = row.longLanForm == L::Korean ? KoreanFont() : cjk ? Fonts::CJK() : Fonts::Bold();
  }
  config->defaultFont = Fonts::Default();
  config->ignoredPathsFromLocalizations = std::make_shared<game::IgnoredPathsFromLocalizations>();
  return config;
}

GameObject* BuildLocalizationManager() {
  GameObject* go = GameObject::Create("LocalizationManager");
  go->AddComponent<game::LocalizationManager>()->_localizationConfig =
      Assets<game::LocalizationConfig>::Load("Localization/LocalizationConfig");
  return go;
}

const bool registered = [] {
  Assets<game::LocalizationConfig>::kind() = "localization configuration";
  Assets<game::LocalizationConfig>::Register("Localization/LocalizationConfig", BuildConfig);
  Prefabs::Register("Managers/LocalizationManager", BuildLocalizationManager);
  return true;
}();

}  // namespace
