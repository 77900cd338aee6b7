// Small builders the popsicle and snow-cone templates share: a looping particle effect, see-through
// materials, and the layers their pieces use.
#pragma once
#include <memory>

#include "engine/core/Core.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace content::kinds {

// The popsicle's ingredient pieces and its toppings (named by the tools' and the regular level's
// content); the snow that the syrup paints.
inline constexpr int kIngredientLayer = 9;
inline constexpr int kToppingLayer = 14;
inline constexpr int kIceCreamLayer = 20;  // named "Ice Cream" at start-up

struct EffectLook {
  engine::Color a, b;  // start colours, picked between
  float speedMin, speedMax;
  float sizeMin, sizeMax;
  float lifetime;
  float rate;        // per second
  float gravity;     // negative rises
  float angle = 25;  // cone, degrees
  float radius = 0.1f;
};

// A looping effect that does not play by itself, emitting along the object's forward (+z).
engine::ParticleSystem* Effect(engine::GameObject* go, const EffectLook& look);
// Drawn see-through in the transparent queue ("Transparent"), of the colour's alpha.
std::shared_ptr<engine::Material> SeeThrough(const engine::Color& colour);

}  // namespace content::kinds
