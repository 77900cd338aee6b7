// Position, rotation and scale of a GameObject relative to its parent, with ordered children.
// World values are derived and cached; any change marks the subtree as changed.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  Transform* parent() const { return parent_; }
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  // nullptr when out of range.
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  // Child by name, or by a path of names joined by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too
  // Keeps the world pose by default, adjusting the local one.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const;
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  void SetLocalEulerAngles(const Vec3& e);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 eulerAngles() const;
  // Product of the scales up the chain (ignores skew from rotated, non-uniform parents).
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetEulerAngles(const Vec3& e);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const;
  Vec3 right() const;
  Vec3 up() const;
  void SetForward(const Vec3& f);
  void SetUp(const Vec3& u);
  void SetRight(const Vec3& r);

  const Mat4& localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;
  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const;  // rotation only
  Vec3 InverseTransformDirection(const Vec3& d) const;
  Vec3 TransformVector(const Vec3& v) const;  // rotation and scale
  Vec3 InverseTransformVector(const Vec3& v) const;

  void Translate(const Vec3& d, Space space = Space::Self);
  void Rotate(const Vec3& eulers, Space space = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& target, const Vec3& up = Vectors::Up);
  void LookAt(const Transform* target, const Vec3& up = Vectors::Up);

  // Bumped whenever this transform or an ancestor changes; systems compare it to notice moves.
  std::uint64_t changeStamp() const { return changeStamp_; }
  // Set on any change; the game may clear it.
  bool hasChanged = false;

 private:
  friend class GameObject;
  friend class Engine;
  void MarkChanged();
  void RemoveChild(Transform* c);
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 world_{1};
  mutable Quat worldRotation_{1, 0, 0, 0};
  mutable bool worldDirty_ = true, rotationDirty_ = true;
  std::uint64_t changeStamp_ = 0;
};

}  // namespace engine
