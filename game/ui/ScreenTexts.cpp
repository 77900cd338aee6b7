/*
 * Chooses between an English literal and the localization table's text, falling back to the
 * literal when there is no manager or no entry.
 */
#include "game/ui/ScreenTexts.h"

#include "game/core/LocalizationManager.h"

namespace game::ScreenTexts {

bool IsEnglish() {
  LocalizationManager* l = LocalizationManager::Instance();
  return !l || l->Language() == LocalizationLanguageEnum::English;
}

std::string Value(const std::string& key, const std::string& fallback) {
  LocalizationManager* l = LocalizationManager::Instance();
  return l ? l->GetLocalizedValueOr(key, fallback) : fallback;
}

std::string UnlessEnglish(const std::string& key, const std::string& english) {
  return IsEnglish() ? english : Value(key, english);
}

std::string FormatUnlessEnglish(const std::string& key, const std::string& english, const std::string& arg) {
  if (IsEnglish()) return english;
  // The manager is not null here: IsEnglish returns true without one, so that case has already
  // left above.
  std::optional<std::string> format = LocalizationManager::Instance()->GetLocalizedValue(key);
  return format ? LocalizationManager::Format(*format, arg) : english;
}

}  // namespace game::ScreenTexts
