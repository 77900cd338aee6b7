#include "game/ui/ScreenTexts.h"

#include "game/core/LocalizationManager.h"

namespace game::ScreenTexts {

bool IsEnglish() {
  LocalizationManager* l = LocalizationManager::Instance();
  return !l || l->Language() == LocalizationLanguageEnum::English;
}

std::string Value(const std::string& key, const std::string& fallback) {
  LocalizationManager* l = LocalizationManager::Instance();
  if (!l) return fallback;
  std::optional<std::string> value = l->GetLocalizedValue(key);
  return value && !value->empty() ? *value : fallback;
}

std::string UnlessEnglish(const std::string& key, const std::string& english) {
  return IsEnglish() ? english : Value(key, english);
}

std::string Format(const std::string& format, const std::string& arg) {
  static const std::string marker = "{0}";
  std::string out;
  size_t from = 0;
  for (size_t at; (at = format.find(marker, from)) != std::string::npos; from = at + marker.size())
    out.append(format, from, at - from).append(arg);
  return out.append(format, from, std::string::npos);
}

std::string FormatUnlessEnglish(const std::string& key, const std::string& english, const std::string& arg) {
  if (IsEnglish()) return english;
  LocalizationManager* l = LocalizationManager::Instance();
  std::optional<std::string> format = l ? l->GetLocalizedValue(key) : std::nullopt;
  return format && !format->empty() ? Format(*format, arg) : english;
}

std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace game::ScreenTexts
