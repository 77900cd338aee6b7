// Label components that translate the English text of the text on their object: the scene and
// interface labels follow every language change while enabled; the regular one only writes
// when asked (the screen controller removes it before writing a text of its own).
#pragma once
#include <memory>
#include <string>

#include "engine/core/Core.h"

namespace engine {
class Font;
class Text;
class TextMesh3D;
}  // namespace engine

namespace game {

template <class TextComponent>
class LocalizedLabel : public engine::Component {
 public:
  // The English text; when empty, the text's own on the first frame.
  std::string labelKey;

  void OnStart() override { UpdateText(); }
  void OnEnabled() override;
  void OnDisabled() override;
  // Writes the current language's text, and its font when it has one (English keeps the
  // text's own font).
  void UpdateText();

  const std::string& localizedString() const { return _localizedStrings; }

 protected:
  std::string _localizedStrings;
  std::shared_ptr<engine::Font> _localizedFont;
  engine::Ref<TextComponent> _textComponent;

 private:
  std::shared_ptr<engine::Font> ownFont_;
  bool ownFontTaken_ = false;
};

// A text drawn in the 3D scene.
class LocalizedLabelSceneText final : public LocalizedLabel<engine::TextMesh3D> {};
// An interface text.
class LocalizedLabelCanvasText final : public LocalizedLabel<engine::Text> {};

// A plain interface text's label: it never updates by itself.
class LocalizedLabelTextRegular final : public engine::Component {
 public:
  std::string labelKey;
  std::string localizedText;

  // Sets localizedText from labelKey and writes it when the language is not English.
  void UpdateText();

 private:
  engine::Ref<engine::Text> _textComponent;
};

}  // namespace game
