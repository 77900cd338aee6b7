/*
 * Writes the current language's name into a text at start and at each language change, through a
 * subscription held between OnEnabled and OnDisabled.
 */
#include "game/core/SystemLanguageScript.h"

#include "engine/ui/Text.h"
#include "game/core/LocalizationManager.h"

namespace game {

void SystemLanguageScript::OnEnabled() {
  LocalizationManager::onLanguageChanged.Subscribe(this, &SystemLanguageScript::WriteLanguage);
}

void SystemLanguageScript::OnDisabled() {
  LocalizationManager::onLanguageChanged.Unsubscribe(this, &SystemLanguageScript::WriteLanguage);
}

void SystemLanguageScript::WriteLanguage() {
  // Looked up when unset, then kept; an object with no text simply shows nothing.
  if (!systemLanguage) systemLanguage = GetComponent<engine::Text>();
  LocalizationManager* manager = LocalizationManager::Instance();
  if (systemLanguage && manager) systemLanguage->text = std::string(LanguageName(manager->Language()));
}

}  // namespace game
