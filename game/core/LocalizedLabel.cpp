/*
 * Shows the translation of each label's English text and swaps fonts with the language. An enabled
 * LocalizedLabel subscribes UpdateText to the manager's language event, while the regular label
 * has no subscription and changes only when called.
 */
#include "game/core/LocalizedLabel.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextMesh3D.h"
#include "game/core/LocalizationManager.h"

namespace game {

template <class TextComponent>
void LocalizedLabel<TextComponent>::OnEnabled() {
  LocalizationManager::onLanguageChanged.Subscribe(this, &LocalizedLabel::UpdateText);
}

template <class TextComponent>
void LocalizedLabel<TextComponent>::OnDisabled() {
  LocalizationManager::onLanguageChanged.Unsubscribe(this, &LocalizedLabel::UpdateText);
}

template <class TextComponent>
void LocalizedLabel<TextComponent>::UpdateText() {
  if (!_textComponent) _textComponent = GetComponent<TextComponent>();
  LocalizationManager* manager = LocalizationManager::Instance();
  if (!_textComponent || !manager) return;
  // Taken once, before the first write below: afterwards the component holds translated text and
  // perhaps a language font, so neither could serve as the English key or the font to return to.
  if (!ownFontTaken_) {
    ownFont_ = _textComponent->font;
    ownFontTaken_ = true;
    if (labelKey.empty()) labelKey = _textComponent->text;
  }
  _localizedStrings = manager->GetLocalizedValueByEnglishTextAsKey(labelKey, gameObject());
  _textComponent->text = _localizedStrings;
  bool english = manager->Language() == LocalizationLanguageEnum::English;
  _localizedFont = english ? nullptr : manager->Font();
  _textComponent->font = _localizedFont ? _localizedFont : ownFont_;
}

// The member bodies live in this source file, so each text component type in use needs its
// instantiation here to link.
template class LocalizedLabel<engine::TextMesh3D>;
template class LocalizedLabel<engine::Text>;

void LocalizedLabelTextRegular::UpdateText() {
  if (!_textComponent) _textComponent = GetComponent<engine::Text>();
  LocalizationManager* manager = LocalizationManager::Instance();
  if (!manager) return;
  localizedText = manager->GetLocalizedValueByEnglishTextAsKey(labelKey, gameObject());
  if (_textComponent && manager->Language() != LocalizationLanguageEnum::English) _textComponent->text = localizedText;
}

}  // namespace game
