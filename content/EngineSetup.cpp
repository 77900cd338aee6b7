// Engine registrations the content relies on, made once at program start.
#include "engine/anim/render/RenderProperties.h"

namespace {
// Lets animation clips drive material values and blend-shape weights.
const bool registered = [] {
  engine::RegisterRenderAnimatedProperties();
  return true;
}();
}  // namespace
