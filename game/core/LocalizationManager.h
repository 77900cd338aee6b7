// The text tables of the twelve languages: one table loaded at a time, looked up by key or by
// English text. English at every start; only the development buttons change the language.
#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "game/core/Singleton.h"

namespace game {

enum class LocalizationLanguageEnum {
  English = 0,
  Chinese_Traditional = 1,
  Chinese_Simplified = 2,
  French = 3,
  German = 4,
  Italian = 5,
  Japanese = 6,
  Korean = 7,
  Portuguese_Brazil = 8,
  Russian = 9,
  Spanish_Spain = 10,
  Turkish = 11,
};

class LocalizationManager : public engine::Component, public Singleton<LocalizationManager> {
 public:
  static inline engine::Event<> onLanguageChanged;

  void OnCreated() override;

  LocalizationLanguageEnum Language() const { return language_; }
  // The text of the exact (lower-case) key, none when the table lacks it.
  std::optional<std::string> GetLocalizedValue(const std::string& key) const;
  // The text whose key is the normalised English text; the English text itself when missing.
  std::string GetLocalizedValueByEnglishTextAsKey(const std::string& englishText,
                                                  const engine::GameObject* object = nullptr);
  void Debug_ChangeLanguage(LocalizationLanguageEnum language);

 private:
  LocalizationLanguageEnum language_ = LocalizationLanguageEnum::English;
  std::map<std::string, std::string> _localizedTexts;
};

}  // namespace game
