/*
 * Keeps a tree whose stored values are the local position, rotation and scale; world values are
 * worked out on demand through the parents. World setters convert their input into the parent's
 * space, store the local result and call MarkChanged, which flags the whole subtree as stale until
 * a getter rebuilds its cache. Reparenting also carries the object into the new parent's scene and
 * tells the engine when its active state flips.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Shared by all transforms and raised before use, so the first stamp given is 1, unlike the 0 a
// fresh transform holds.
std::uint64_t stampCounter = 0;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

// For "a/b" the walk finds a among the children, then b among the children of a. The first sibling
// with a matching name is taken, without trying later namesakes. An empty path gives nullptr.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->children_)
      if (c->gameObject()->name == part) {
        next = c;
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

void Transform::RemoveChild(Transform* c) { children_.erase(std::remove(children_.begin(), children_.end(), c), children_.end()); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // IsChildOf is true for the transform itself too, so neither it nor a descendant can become its
  // parent; such a loop would keep root() from ending.
  if (parent == parent_ || (parent && parent->IsChildOf(this))) return;
  GameObject* go = gameObject();
  bool wasActive = go->activeInHierarchy();
  // The world pose is read while parent_ is still the old parent, since lossyScale walks the live
  // chain.
  Vec3 pos = position();
  Quat rot = rotation();
  Vec3 scale = lossyScale();
  if (parent_) parent_->RemoveChild(this);
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    go->SetSceneRecursive(parent_->gameObject()->scene());
  }
  if (worldPositionStays) {
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    // A world scale of 2 under a parent scale of 4 becomes 0.5. Where the parent's scale is 0, the
    // world number is kept to avoid dividing by zero.
    localScale_ = Vec3(ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z);
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * rot) : rot;
    MarkChanged();
    localPosition_ = parent_ ? parent_->InverseTransformPoint(pos) : pos;
  }
  MarkChanged();
  // Compared with the state before the move, so moving between two active parents causes neither
  // call.
  bool nowActive = go->activeInHierarchy();
  if (Engine* e = Engine::TryGet()) {
    if (wasActive && !nowActive) e->Deactivate(go);
    if (!wasActive && nowActive) e->Activate(go);
  }
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // Removal comes before the clamp. With three children SetAsLastSibling passes 3, two remain
  // here, and the clamp to 2 puts this one at the end.
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

void Transform::DetachChildren() {
  // SetParent erases each child from children_, so the loop needs a copy to run over.
  auto copy = children_;
  for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::MarkChanged() {
  worldDirty_ = rotationDirty_ = true;
  hasChanged = true;
  changeStamp_ = ++stampCounter;
  // Goes down even into children already stale, because their stamps must show this change too.
  for (Transform* c : children_) c->MarkChanged();
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkChanged();
}
void Transform::SetLocalRotation(const Quat& q) {
  localRotation_ = glm::normalize(q);
  MarkChanged();
}
void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkChanged();
}
Vec3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(Euler(e)); }

const Mat4& Transform::localToWorldMatrix() const {
  // Changes in ancestors reach this flag through MarkChanged, so while it is clear the cached
  // matrix still holds.
  if (worldDirty_) {
    Mat4 local = TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    worldDirty_ = false;
  }
  return world_;
}
Mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vec3 Transform::position() const { return Vec3(localToWorldMatrix()[3]); }
Quat Transform::rotation() const {
  if (rotationDirty_) {
    worldRotation_ = parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
    rotationDirty_ = false;
  }
  return worldRotation_;
}
Vec3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkChanged();
}
void Transform::SetRotation(const Quat& q) {
  localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
  MarkChanged();
}
void Transform::SetEulerAngles(const Vec3& e) { SetRotation(Euler(e)); }
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetRotation(q);
  SetPosition(p);
}

Vec3 Transform::forward() const { return rotation() * Vectors::Forward; }
Vec3 Transform::right() const { return rotation() * Vectors::Right; }
Vec3 Transform::up() const { return rotation() * Vectors::Up; }
void Transform::SetForward(const Vec3& f) { SetRotation(LookRotation(f, Vectors::Up)); }
void Transform::SetUp(const Vec3& u) { SetRotation(FromToRotation(Vectors::Up, u)); }
void Transform::SetRight(const Vec3& r) { SetRotation(FromToRotation(Vectors::Right, r)); }

// The fourth component is 1 so that translation applies; TransformVector passes 0 to leave it out.
Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1)); }
Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorldMatrix() * Vec4(v, 0)); }
Vec3 Transform::InverseTransformVector(const Vec3& v) const { return Vec3(worldToLocalMatrix() * Vec4(v, 0)); }

void Transform::Translate(const Vec3& d, Space space) {
  SetPosition(position() + (space == Space::Self ? TransformDirection(d) : d));
}

void Transform::Rotate(const Vec3& eulers, Space space) {
  Quat q = Euler(eulers);
  // Multiplying on the right turns about the transform's own axes; on the left, as below, about
  // the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * AngleAxis(degrees, axis));
  else
    SetRotation(AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = AngleAxis(degrees, axis);
  // The offset from the point is turned, then added back: from (2,0,0), 180 degrees about Y around
  // (1,0,0) gives (0,0,0).
  Vec3 p = point + q * (position() - point);
  SetRotation(q * rotation());
  SetPosition(p);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
  Vec3 d = target - position();
  // A target at almost the same place gives no usable direction, so the rotation stays.
  if (glm::length(d) > 1e-6f) SetRotation(LookRotation(d, up));
}
void Transform::LookAt(const Transform* target, const Vec3& up) {
  if (target) LookAt(target->position(), up);
}

}  // namespace engine
