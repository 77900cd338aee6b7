// The revenge ingredients' looping effects: flames licking up off a hot pepper, a green haze of
// stink over poop. Each is a child object under `parent` at its origin.
#pragma once
#include "engine/core/Core.h"

namespace content::openings {

engine::GameObject* Fire(engine::Transform* parent, float radius);
engine::GameObject* Stink(engine::Transform* parent, float radius);

}  // namespace content::openings
