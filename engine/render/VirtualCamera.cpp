/*
 * Each frame UpdateBrain picks one shot from the render system's list, works out its pose and lens
 * through State, and writes them, blended or not, to the transform and camera beside the brain. A
 * blend runs from a snapshot taken when the shot changed to the new shot's state as it is in the
 * current frame, so a moving shot is tracked while it fades in. Cameras and brains enter and leave
 * the shared lists as they are enabled and disabled.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

float LensSettings::Aspect() const {
  if (Camera* c = Camera::main()) return c->aspect();
  return Screen::height() > 0 ? static_cast<float>(Screen::width()) / Screen::height() : 1.0f;
}

CameraState VirtualCamera::State() const {
  CameraState s;
  // The position has to be settled first, because the look-at rotation on the next line is
  // measured from the followed position and not from the transform's own.
  s.position = follow ? follow->position() + followOffset : transform()->position();
  s.rotation = lookAt ? LookRotation(lookAt->position() - s.position, Vectors::Up) : transform()->rotation();
  s.lens = lens;
  return s;
}

bool VirtualCamera::isLive() const {
  RenderSystem* s = RenderSystem::Current();
  if (!s) return false;
  for (CameraBrain* b : s->brains)
    if (b->activeVirtualCamera() == this) return true;
  return false;
}

void VirtualCamera::OnEnabled() {
  static long next = 0;
  // The counter grows on every enable, so switching a camera off and on again makes it win against
  // others of equal priority.
  stamp_ = ++next;
  RenderSystem::AddTo<VirtualCamera>(&RenderSystem::virtualCameras, this);
}
void VirtualCamera::OnDisabled() { RenderSystem::RemoveFrom<VirtualCamera>(&RenderSystem::virtualCameras, this); }

float CameraBlendDefinition::Weight(float elapsed) const {
  // A time of zero or less returns here, before it could become a divisor below.
  if (style == CameraBlendStyle::Cut || time <= 0) return 1.0f;
  float t = Mathf::Clamp01(elapsed / time);
  switch (style) {
    case CameraBlendStyle::Linear: return t;
    case CameraBlendStyle::EaseIn: return t * t;
    case CameraBlendStyle::EaseOut: return 1 - (1 - t) * (1 - t);
    // Smoothstep, also used for Cut if it got this far: 0.5 s into a 2 s blend gives t = 0.25 and
    // a weight of 0.0625 * 2.5, about 0.156.
    default: return t * t * (3 - 2 * t);
  }
}

float CameraBrain::blendWeight() const { return blending_ ? defaultBlend.Weight(elapsed_) : 1.0f; }

CameraState CameraBrain::Current() const {
  CameraState s;
  s.position = transform()->position();
  s.rotation = transform()->rotation();
  if (auto* c = GetComponent<Camera>()) {
    s.lens.fieldOfView = c->fieldOfView;
    s.lens.nearClipPlane = c->nearClipPlane;
    s.lens.farClipPlane = c->farClipPlane;
  }
  return s;
}

void CameraBrain::Apply(const CameraState& s) {
  transform()->SetPositionAndRotation(s.position, s.rotation);
  if (auto* c = GetComponent<Camera>()) {
    c->fieldOfView = s.lens.fieldOfView;
    c->nearClipPlane = s.lens.nearClipPlane;
    c->farClipPlane = s.lens.farClipPlane;
  }
}

void CameraBrain::UpdateBrain(float deltaTime) {
  RenderSystem& sys = RenderSystem::Get();
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : sys.virtualCameras) {
    if (v->destroyRequested()) continue;
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->activationStamp() > best->activationStamp()))
      best = v;
  }
  if (!best) {
    live_.reset();
    blending_ = false;
    return;
  }
  if (best != live_.get()) {
    bool hadLive = static_cast<bool>(live_);
    live_ = best;
    // The first shot, or one after a time without any, is a cut.
    blending_ = hadLive && defaultBlend.style != CameraBlendStyle::Cut && defaultBlend.time > 0;
    // Taken before anything is applied this frame, so a shot that interrupts a running blend
    // starts from the half-blended picture on screen instead of jumping.
    from_ = Current();
    elapsed_ = 0;
  } else if (blending_) {
    elapsed_ += deltaTime;
  }
  CameraState target = best->State();
  // A hair of slack: sixty frames of 1/60 s add up to a little under one second.
  if (blending_ && elapsed_ >= defaultBlend.time - 1e-4f) blending_ = false;
  if (!blending_) {
    Apply(target);
    return;
  }
  // In the frame of the change elapsed_ is 0 and the weight is 0, so the camera keeps its old pose
  // for that frame.
  float w = defaultBlend.Weight(elapsed_);
  CameraState s;
  s.position = Lerp(from_.position, target.position, w);
  s.rotation = Slerp(from_.rotation, target.rotation, w);
  s.lens.fieldOfView = Mathf::Lerp(from_.lens.fieldOfView, target.lens.fieldOfView, w);
  s.lens.nearClipPlane = Mathf::Lerp(from_.lens.nearClipPlane, target.lens.nearClipPlane, w);
  s.lens.farClipPlane = Mathf::Lerp(from_.lens.farClipPlane, target.lens.farClipPlane, w);
  Apply(s);
}

void CameraBrain::OnEnabled() { RenderSystem::AddTo<CameraBrain>(&RenderSystem::brains, this); }
void CameraBrain::OnDisabled() { RenderSystem::RemoveFrom<CameraBrain>(&RenderSystem::brains, this); }

}  // namespace engine
