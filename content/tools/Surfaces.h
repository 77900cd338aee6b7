// The deformable surfaces the spatulas work in a regular level: the poured puddle and the pile
// that grow into a heap while the spatulas pile, the heap that the spreading spatula flattens
// into a sheet (about 1,500 vertices), and that sheet once finished. Each stands on the counter
// at the parent's origin, on the layer the probes cast against; the scene hands in the probes.
#pragma once
#include <vector>

#include "engine/core/Core.h"
#include "game/tools/SpatulaBoxCast.h"

namespace content::tools {

// Shape sizes shared by the surfaces, so each one's end is the next one's start.
inline constexpr float kHeapRadius = 0.75f, kHeapHeight = 0.45f;
inline constexpr float kSheetRadius = 1.6f, kSheetHeight = 0.05f;

// The puddle: flat and wide, heaping up while piling; its pile morpher starts switched off, as
// does its splash behaviour.
engine::GameObject* BuildPuddle(engine::Transform* parent, const engine::Color& colour,
                                const std::vector<game::SpatulaBoxCast*>& probes);
// The pile: grows from nothing to the heap while piling.
engine::GameObject* BuildPile(engine::Transform* parent, const engine::Color& colour,
                              const std::vector<game::SpatulaBoxCast*>& probes);
// The spread: the heap, flattening under the probe into the sheet. Inactive until shown.
engine::GameObject* BuildSpread(engine::Transform* parent, const engine::Color& colour, game::SpatulaBoxCast* probe);
// The finished sheet. Inactive until shown.
engine::GameObject* BuildSpreadComplete(engine::Transform* parent, const engine::Color& colour);

}  // namespace content::tools
