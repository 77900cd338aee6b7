// Placeholder until the tables come: every lookup answers with the English text.
#include "game/core/LocalizationManager.h"

namespace game {

void LocalizationManager::OnCreated() {
  if (!AssignInstance(this, InstancePolicy::KeepFirstRemoveComponent)) return;
  engine::DontDestroyOnLoad(gameObject());
}

std::optional<std::string> LocalizationManager::GetLocalizedValue(const std::string& key) const {
  auto it = _localizedTexts.find(key);
  if (it == _localizedTexts.end()) return std::nullopt;
  return it->second;
}

std::string LocalizationManager::GetLocalizedValueByEnglishTextAsKey(const std::string& englishText,
                                                                     const engine::GameObject*) {
  return englishText;
}

void LocalizationManager::Debug_ChangeLanguage(LocalizationLanguageEnum language) {
  language_ = language;
  onLanguageChanged.Invoke();
}

}  // namespace game
