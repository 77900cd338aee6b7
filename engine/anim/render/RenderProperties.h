// Lets clips drive renderers: "material._Height" (a float of the renderer's first material),
// "material._Color.r" (one channel of a colour; .r .g .b .a) and "blendShape.Smash" (a blend
// shape weight, 0..100, of a SkinnedMeshRenderer). Kept apart from engine_anim so headless
// animation needs no renderer.
#pragma once

namespace engine {

// Registers the resolvers; calling it again does nothing.
void RegisterRenderAnimatedProperties();

}  // namespace engine
