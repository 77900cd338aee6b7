// Builders shared by the screens of the interface: the palette, pictures, labels, buttons,
// full-screen groups and backdrops, the alert template and the coin-fly animation.
#pragma once
#include <functional>
#include <string>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"
#include "engine/ui/UI.h"

namespace game {
class UIController;
}

namespace content::ui {

using engine::Color;
using engine::Vec2;

namespace Palette {
inline const Color kInk{0.44f, 0.23f, 0.25f, 1};  // text on light backgrounds
inline const Color kCream{1, 0.97f, 0.93f, 1};
inline const Color kPink{0.96f, 0.45f, 0.62f, 1};
inline const Color kGreen{0.42f, 0.78f, 0.38f, 1};
inline const Color kGold{1, 0.77f, 0.24f, 1};
inline const Color kPurple{0.56f, 0.36f, 0.8f, 1};
inline const Color kBlue{0.36f, 0.6f, 0.94f, 1};
inline const Color kRed{0.9f, 0.3f, 0.3f, 1};
inline const Color kGrey{0.62f, 0.6f, 0.64f, 1};
inline const Color kDim{0.16f, 0.08f, 0.12f, 0.55f};
}  // namespace Palette

// An element filling its parent.
engine::RectTransform* FullRect(const std::string& name, engine::Transform* parent);
// A rect anchored at anchor of the parent with its pivot at the same point.
engine::RectTransform* Anchored(const std::string& name, engine::Transform* parent, Vec2 anchor, Vec2 position,
                                Vec2 size);
// A picture of a registered sprite.
engine::Image* Picture(const std::string& name, engine::Transform* parent, const std::string& spritePath, Vec2 position,
                       Vec2 size, Color colour = engine::Colors::White);
// A nine-sliced background.
engine::Image* Panel(const std::string& name, engine::Transform* parent, const std::string& spritePath, Vec2 position,
                     Vec2 size, Color colour);
// A fixed English text shrunk to fit its box (translated by its label).
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& english, float maxSize,
                    Vec2 position, Vec2 size, Color colour = Palette::kInk,
                    engine::Alignment alignment = engine::Alignment::MiddleCenter);
// A text the code writes, shrunk to fit its box.
engine::Text* Writable(const std::string& name, engine::Transform* parent, const std::string& initial, float maxSize,
                       Vec2 position, Vec2 size, Color colour = Palette::kInk,
                       engine::Alignment alignment = engine::Alignment::MiddleCenter);
// A coloured button with a label: fixed English text, or (translated false) a text the code writes.
engine::Button* TextButton(const std::string& name, engine::Transform* parent, const std::string& english,
                           Vec2 position, Vec2 size, Color colour, bool translated = true);
// A round button with an icon at child 0.
engine::Button* IconButton(const std::string& name, engine::Transform* parent, const std::string& iconPath,
                           Vec2 position, float diameter, Color colour);
// A coin counter at the top right: a pill with the coin and the count, whose text joins the
// controller's counters (the coin flies end on its coin).
engine::GameObject* CoinCounter(game::UIController& ui, engine::Transform* parent, const char* name);
// A full-screen translucent backdrop that keeps touches from the screens below it.
engine::Image* Backdrop(engine::Transform* parent);
// Calls fn with the screen controller on every click.
void OnClick(engine::Button* button, game::UIController* ui, std::function<void(game::UIController&)> fn);
// The same after the button sound, as every button but Play does.
void OnPress(engine::Button* button, game::UIController* ui, std::function<void(game::UIController&)> fn);

// An alert from the one template: hidden until shown, then it pops in, holds and fades out on
// the trigger "Alert". Its text is its first text: a fixed English text, or (translated false)
// one the code writes each time it shows the alert.
engine::GameObject* Alert(const std::string& name, engine::Transform* parent, const std::string& english, Vec2 position,
                          bool translated);
// Coins flying from `from` to `to` (positions in the parent) when its animator plays; it rests
// invisible and disabled until then.
engine::Animator* CoinFly(const std::string& name, engine::Transform* parent, Vec2 from, Vec2 to);
// A looping animator of one clip, for the tutorial hands and badges.
std::shared_ptr<engine::AnimatorController> Looping(const std::string& name,
                                                    std::shared_ptr<engine::AnimationClip> clip);

}  // namespace content::ui
