// Marks a jelly's top; it does nothing.
#pragma once
#include "engine/core/Component.h"

namespace game {

class JellyTopConfig : public engine::Component {};

}  // namespace game
