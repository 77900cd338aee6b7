// Virtual cameras are shots: a pose (their own, or following and looking at targets) and a lens.
// The CameraBrain on the real camera shows the live one — the enabled virtual camera of the
// highest priority, the most recently enabled among equals — and blends to a new live one over
// its blend time. Without a live one the camera stays where it is.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

struct LensSettings {
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  // Width over height of the camera it drives: the main camera's, else the screen's.
  float Aspect() const;
};

struct CameraState {
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  LensSettings lens;
};

class VirtualCamera : public Component {
 public:
  int priority = 10;
  LensSettings lens;
  // With a follow target the camera sits at its position plus followOffset (world axes);
  // with a look-at target it turns to face it. Otherwise its own transform is the pose.
  Ref<Transform> follow;
  Ref<Transform> lookAt;
  Vec3 followOffset{0};

  // The pose and lens it asks for now.
  CameraState State() const;
  // Whether a brain shows it (or is blending to it).
  bool isLive() const;
  long activationStamp() const { return stamp_; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  long stamp_ = 0;
};

enum class CameraBlendStyle { Cut, Linear, EaseInOut, EaseIn, EaseOut };

struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::EaseInOut;
  float time = 2;  // seconds
  // Blend weight at `elapsed` seconds, 0..1.
  float Weight(float elapsed) const;
};

class CameraBrain : public Component {
 public:
  CameraBlendDefinition defaultBlend;

  VirtualCamera* activeVirtualCamera() const { return live_.get(); }
  bool isBlending() const { return blending_; }
  // Weight of the live camera in the running blend (1 when not blending).
  float blendWeight() const;

  // Chooses the live camera and moves the camera on this object; run after OnLateFrame each
  // frame. A blend starts at weight 0 in the frame its camera goes live and advances by the
  // scaled frame time from the next frame on.
  void UpdateBrain(float deltaTime);

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void Apply(const CameraState& s);
  CameraState Current() const;
  Ref<VirtualCamera> live_;
  CameraState from_;
  float elapsed_ = 0;
  bool blending_ = false;
};

}  // namespace engine
